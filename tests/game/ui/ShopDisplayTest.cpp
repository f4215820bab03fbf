// The shop and the HUD's NEXT picture drawn for real, through SDL's GL context: the shop's preview
// stage appears inside the panel, and only while the shop is shown; NEXT shows the body that
// comes. These need a display (run them under xvfb-run).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Input.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CubeManager.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/GamePanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "tests/engine/platform/DisplayStackLeaks.h"
#include "tests/support/DisplayGame.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vector2;

// Runs the real game on a display, copies finished frames into memory and judges them by counting
// the pixels whose colour falls in a known range. A test runs frames, calls ReadFrame and then
// looks at pixels, so the counts describe the last frame copied, not the live screen. Counting in
// the shop's stage also needs FindStage to have stored its rectangle while the shop was open. The
// renderer's count of camera targets complements the pixels by telling how many stages were drawn.
struct Rgb {
    int r, g, b;
};

class ShopDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::DisplayGame game;
        const std::string why = testsupport::StartDisplayGame(game, dataDir);
        m_engine = std::move(game.engine);
        renderer = game.renderer;
        // Only a reason that begins with "no display" skips the test; another non-empty reason
        // fails at the assertion below. The engine is moved into the fixture before either exit,
        // so TearDown releases it in both cases.
        if (why.find("no display") == 0) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
    }
    void TearDown() override {
        testsupport::DisplayStackLeaks quiet;
        // Reset by hand so that the engine is destroyed while quiet is still in scope, not later
        // with the fixture's members.
        m_engine.reset();
    }

    void Run(int frames) {
        testsupport::DisplayStackLeaks quiet;
        m_engine->Run(frames);
    }
    void Click(const engine::Component& control) { testsupport::Click(*m_engine, control); }
    void ReadFrame() { ASSERT_TRUE(renderer->ReadPixels(m_pixels, m_w, m_h)); }
    Rgb Pixel(int x, int y) const {
        // Rows lie one after another at four bytes a pixel, and the fourth byte is not read. With
        // m_w = 720, pixel (10, 2) starts at (2 * 720 + 10) * 4 = 5800. There is no range check,
        // so x and y must lie inside the last frame read.
        const std::size_t i = (static_cast<std::size_t>(y) * m_w + x) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2]};
    }
    // Pixels of the stage's picture on the screen (its frame's rim left out).
    template <class F>
    int CountInStage(F&& wanted) {
        int n = 0;
        // The margin is 12 pixels on each side: a stage from 100 to 300 is scanned from 112 to
        // 287. Before FindStage the rectangle is all zeros, so the loops do not run and the count
        // is 0.
        for (int y = m_stage[1] + 12; y < m_stage[3] - 12; ++y)
            for (int x = m_stage[0] + 12; x < m_stage[2] - 12; ++x)
                n += wanted(Pixel(x, y)) ? 1 : 0;
        return n;
    }
    game::ShopPanel& Shop() { return *game::UIManager::Instance().ShopPanel.Get(); }
    void FindStage() {
        engine::GameObject* view = nullptr;
        // The stage view is not a child of the scroll view but a sibling, hence the step up to the
        // parent.
        for (engine::Transform* t : Shop().scrollRect->GetTransform().Parent()->Children())
            if (t->GetGameObject().name == "StageView") view = &t->GetGameObject();
        ASSERT_NE(view, nullptr);
        const auto corners =
            dynamic_cast<const engine::ui::RectTransform&>(view->GetTransform()).WorldCorners();
        // Corners 0 and 2 are opposite, so they give the smallest and largest x and y of the
        // rectangle.
        m_stage = {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y),
                   static_cast<int>(corners[2].x), static_cast<int>(corners[2].y)};
    }

    testsupport::LogCapture log;
    testsupport::TempDir dataDir{"shop-display"};
    std::unique_ptr<engine::Engine> m_engine;
    engine::Renderer* renderer = nullptr;
    std::vector<std::uint8_t> m_pixels;
    int m_w = 0, m_h = 0;
    std::array<int, 4> m_stage{};
};

// Each channel may differ by at most 11, so red passes from 196 to 218.
bool StageBackground(Rgb p) {
    // #cfeeff
    return std::abs(p.r - 0xcf) < 12 && std::abs(p.g - 0xee) < 12 && std::abs(p.b - 0xff) < 12;
}
// The limits are wide because shading varies the body's colour. The stage's background cannot
// pass, as its green of about 238 is far above 110.
bool RedBody(Rgb p) {
    return p.r > 150 && p.g < 110 && p.b < 110;
}
bool OrangeBody(Rgb p) {
    return p.r > 170 && p.g > 90 && p.g < 190 && p.b < 60;
}

TEST_F(ShopDisplayTest, ThePreviewShowsItsBodiesInsideTheShopOnlyWhileItIsShown) {
    app::StartMode(game::GameType::Ball);
    Run(1);
    Run(1);
    ReadFrame();
    // The HUD's NEXT picture is the one picture drawn while the shop is closed.
    EXPECT_EQ(renderer->Stats().cameraTargets, 1) << "the stage sleeps while the shop is closed";

    Click(*game::UIManager::Instance().StartPanel->shopBtn);
    Run(60);
    ReadFrame();
    // Has to run while the shop is open; the stored rectangle is used again after closing, to
    // check the same place on the screen.
    FindStage();
    // The HUD's NEXT picture plus the shop's stage.
    EXPECT_EQ(renderer->Stats().cameraTargets, 2);
    EXPECT_GT(CountInStage(StageBackground), 2000) << "the stage's own background";
    EXPECT_GT(CountInStage(RedBody), 150) << "the level-1 body";
    EXPECT_GT(CountInStage(OrangeBody), 150) << "the level-2 body";

    Click(*Shop().closeBtn);
    Run(1);
    ReadFrame();
    EXPECT_EQ(renderer->Stats().cameraTargets, 1);
    EXPECT_LT(CountInStage(StageBackground), 200) << "the stage's picture stayed on screen";
    EXPECT_FALSE(log.ContainsProblem("Render:"));
}

// The HUD's NEXT box shows the next body drawn by its own stage: in Colour Cubes a cube in the
// colour of its number, on the stage's light background.
TEST_F(ShopDisplayTest, NextShowsTheColourCubeThatComes) {
    app::StartMode(game::GameType::Cube);
    Run(10);
    ReadFrame();
    game::GamePanel& hud = *game::UIManager::Instance().GamePanel.Get();
    ASSERT_TRUE(hud.nextView && hud.nextView->ActiveInHierarchy());
    const auto corners =
        dynamic_cast<const engine::ui::RectTransform&>(hud.nextView->GetTransform()).WorldCorners();
    const int level = game::BattleManager::Instance().upcomingLevel;
    // Only these two levels have a colour test here: red for 1, orange for 2.
    ASSERT_TRUE(level == 1 || level == 2) << level;
    int body = 0;
    int background = 0;
    for (int y = static_cast<int>(corners[0].y) + 2; y < static_cast<int>(corners[2].y) - 2; ++y)
        for (int x = static_cast<int>(corners[0].x) + 2; x < static_cast<int>(corners[2].x) - 2;
             ++x) {
            const Rgb p = Pixel(x, y);
            body += (level == 1 ? RedBody(p) : OrangeBody(p)) ? 1 : 0;
            // #f4f7fb
            background +=
                std::abs(p.r - 0xf4) < 10 && std::abs(p.g - 0xf7) < 10 && std::abs(p.b - 0xfb) < 10
                    ? 1
                    : 0;
        }
    EXPECT_GT(body, 300) << "the cube in its colour";
    EXPECT_GT(background, 300) << "the stage's own background";
    EXPECT_FALSE(log.ContainsProblem("Render:"));
}

}  // namespace
