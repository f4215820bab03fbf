// The screens laid out for windows of every shape: the HUD's controls never cover the board's
// play area or one another, the barrier's lock hangs under the bottom row, and the result
// panel's banner stays under the held body.
#include <vector>

#include "app/layout/Prefabs.h"
#include "app/layout/ScreenPlan.h"
#include "engine/core/Settings.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/Planks.h"
#include "game/ui/GamePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UiScale.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using app::layout::ScreenRect;

// A window and the player's UI scale in it.
struct Size {
    int w, h;
    int percent = 100;
};

// Corners 0 and 2 are diagonally opposite, so they give the minimum and maximum of an upright
// rectangle; a rotated control would not be described by them. The cast to a reference throws
// std::bad_cast for a component whose transform is not a RectTransform.
ScreenRect RectOf(const engine::Component& c) {
    const auto& rt = dynamic_cast<const engine::ui::RectTransform&>(c.GetTransform());
    const auto corners = rt.WorldCorners();
    return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
}

std::string Describe(const ScreenRect& r) {
    // Appended piece by piece: on "(" + std::to_string(...), GCC 12 at -O3 warns of an
    // overlapping copy that cannot happen (-Wrestrict, GCC bug 105329).
    std::string text = "(";
    text += std::to_string(int(r.min.x));
    text += ",";
    text += std::to_string(int(r.min.y));
    text += ")-(";
    text += std::to_string(int(r.max.x));
    text += ",";
    text += std::to_string(int(r.max.y));
    text += ")";
    return text;
}

class LayoutTest : public BattleTest, public ::testing::WithParamInterface<Size> {
protected:
    void Resize(Size s) {
        engine::Settings::SetInt(game::UiScale::kKey, s.percent);
        dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(s.w, s.h);
        RunFrames(2);
    }
    // Where the board's inside (walls to walls, floor to beam) is on the screen.
    ScreenRect PlayArea() {
        engine::Camera* cam = engine::Camera::Main();
        const float top = SpawnY() - Board::kSpawnY;  // the segment's root
        const Vector3 lo = cam->WorldToScreenPoint(
            {-Board::kInnerHalfWidth, top + Board::kBarrierY + Board::kPlankHalfHeight, 0});
        const Vector3 hi = cam->WorldToScreenPoint({Board::kInnerHalfWidth, top + Board::kTop, 0});
        return {{lo.x, lo.y}, {hi.x, hi.y}};
    }
    std::vector<std::pair<std::string, ScreenRect>> HudControls() {
        game::GamePanel& h = *Ui().GamePanel.Get();
        std::vector<std::pair<std::string, ScreenRect>> out;
        auto add = [&](const char* name, const engine::Component* c) {
            if (c && c->GetGameObject().ActiveInHierarchy()) out.emplace_back(name, RectOf(*c));
        };
        add("setBtn", h.setBtn.Get());
        add("homeBtn", h.homeBtn.Get());
        add("classicHomeBtn", h.classicHomeBtn.Get());
        add("startAgainBtn", h.startAgainBtn.Get());
        add("shopBtn", h.shopBtn.Get());
        add("leftProp", h.leftProp.Get());
        add("rightProp", h.rightProp.Get());
        add("score",
            h.score->GetTransform().Parent()->GetGameObject().GetComponent<engine::ui::Image>());
        add("progress", h.leftLevel->GetTransform()
                            .Parent()
                            ->GetGameObject()
                            .GetComponent<engine::ui::RectTransform>());
        add("gold",
            h.gold->GetTransform().Parent()->GetGameObject().GetComponent<engine::ui::Image>());
        if (h.nextPreview) add("next", &h.nextPreview->GetTransform());
        return out;
    }
    void ExpectClearOfTheBoardAndEachOther(Size s) {
        const ScreenRect screen{{0, 0}, {float(s.w), float(s.h)}};
        const ScreenRect board = PlayArea();
        EXPECT_TRUE(screen.Contains(board)) << Describe(board);
        const auto controls = HudControls();
        EXPECT_GE(controls.size(), 6u);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& [name, r] = controls[i];
            EXPECT_TRUE(screen.Contains(r)) << name << " " << Describe(r) << " leaves the screen";
            EXPECT_FALSE(r.Overlaps(board))
                << name << " " << Describe(r) << " covers the board " << Describe(board);
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(r.Overlaps(controls[j].second))
                    << name << " covers " << controls[j].first;
        }
    }
};

TEST_P(LayoutTest, TheHudLeavesTheBoardAndEachControlClearInEveryBoardMode) {
    const Size s = GetParam();
    Resize(s);
    for (GameType mode : {GameType::Ball, GameType::Cube}) {
        SCOPED_TRACE(app::ModeName(mode));
        StartMode(mode);
        // The start overlay has to go first, so that the controls are measured as they stand
        // during play.
        if (mode == GameType::Ball) Ui().StartPanel->StartGame();
        RunFrames(2);
        ExpectClearOfTheBoardAndEachOther(s);
        Battle().BaceHome();
    }
}

TEST_P(LayoutTest, TheClassicBoardIsClearOfTheHudToo) {
    const Size s = GetParam();
    Resize(s);
    StartMode(GameType::Classic);
    RunFrames(2);
    engine::Camera* cam = engine::Camera::Main();
    // The classic board is a square centred on x = 0, so half its side, taken both ways from
    // kClassicCentreY, gives its two corners.
    const float half = Board::kClassicHalf;
    const Vector3 lo = cam->WorldToScreenPoint({-half, Board::kClassicCentreY - half, 0});
    const Vector3 hi = cam->WorldToScreenPoint({half, Board::kClassicCentreY + half, 0});
    const ScreenRect board{{lo.x, lo.y}, {hi.x, hi.y}};
    for (const auto& [name, r] : HudControls())
        EXPECT_FALSE(r.Overlaps(board)) << name << " covers the classic board";
}

TEST_P(LayoutTest, TheVictoryBannerAndItsHintStayUnderTheHeldBody) {
    const Size s = GetParam();
    Resize(s);
    StartMode(GameType::Cube);
    RunFrames(2);
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    engine::Camera* cam = engine::Camera::Main();
    const Vector3 p = held->GetTransform().Position();
    // Half the body's size serves as its radius, for a cube as for a ball.
    const float r = Battle().GetSize(held->levelNum) * 0.5f;
    // The point is lowered by the radius and also shifted by it in z, so the limit is the bottom
    // edge of the body's face at that depth and not of its middle plane.
    const float bodyBottom = cam->WorldToScreenPoint({p.x, p.y - r, -r}).y;
    game::OverPanel& over = *Ui().OverPanel.Get();
    over.Show(true, false);
    RunFrames(1);
    const ScreenRect banner = RectOf(*over.victory->GetComponentInChildren<engine::ui::Image>());
    // Screen y grows upwards, so the banner's max.y is its top edge, and it has to be lower than
    // the body's bottom.
    EXPECT_LT(banner.max.y, bodyBottom) << Describe(banner);
    // The hint comes later than the banner, so it is looked for only after another 2.1 s, about
    // 126 frames.
    RunFrames(FramesFor(2.1f));
    ASSERT_TRUE(Active(over.hint));
    const ScreenRect hint = RectOf(over.hint->GetTransform());
    EXPECT_LT(hint.max.y, bodyBottom);
    // With a play area from y = 100 to y = 1100, the hint's lower edge has to be above 400.
    EXPECT_GT(hint.min.y, PlayArea().min.y + (PlayArea().Height() * 0.3f))
        << "the hint sits above a pile of a few rows";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutTest,
    ::testing::Values(Size{540, 960}, Size{1200, 700}, Size{1200, 500}, Size{480, 480},
                      Size{540, 1260}, Size{720, 960}, Size{1920, 1080},
                      // The larger UI scales, each up to what the window lets it apply.
                      Size{540, 960, 125}, Size{540, 960, 150}, Size{540, 960, 200},
                      Size{960, 960, 200}, Size{480, 480, 125}, Size{480, 480, 200},
                      Size{720, 960, 150}, Size{720, 1280, 200}, Size{1280, 720, 150},
                      Size{1280, 720, 200}, Size{1200, 500, 200}, Size{1920, 1080, 200},
                      Size{540, 1260, 200}),
    [](const auto& p) {
        std::string name = std::to_string(p.param.w);
        name += "x";
        name += std::to_string(p.param.h);
        if (p.param.percent != 100) name += "_at" + std::to_string(p.param.percent);
        return name;
    });

// Which scale a window applies of the one chosen (the largest that leaves the board its room),
// and how large the HUD's controls are for it.
struct Applied {
    Size window;
    int inEffect;
};

class AppliedScale : public BattleTest, public ::testing::WithParamInterface<Applied> {};

TEST_P(AppliedScale, TheWindowAppliesTheLargestScaleThatLeavesTheBoardItsRoom) {
    const Applied a = GetParam();
    auto resize = [&](int percent) {
        engine::Settings::SetInt(game::UiScale::kKey, percent);
        dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend())
            .SetSize(a.window.w, a.window.h);
        RunFrames(2);
    };
    StartMode(GameType::Cube);
    resize(100);
    game::GamePanel& hud = *Ui().GamePanel.Get();
    const float base = RectOf(*hud.setBtn).Width();
    resize(a.window.percent);
    EXPECT_EQ(game::UiScale::InEffect(), a.inEffect);
    // The scale is a share of the HUD's size in a 480-pixel-wide window (a 120-unit button
    // 53 pixels wide), or of the window's own where that is smaller; a larger window may give
    // more by itself, never less.
    const float width = RectOf(*hud.setBtn).Width();
    const float reference = std::min(base, 120.0f * app::layout::kReferenceScale);
    EXPECT_GE(width, reference * a.inEffect / 100.0f - 0.01f);
    EXPECT_GE(width, base - 0.01f);
    EXPECT_EQ(game::UiScale::Caption().find("too small") != std::string::npos,
              a.inEffect < a.window.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AppliedScale,
    ::testing::Values(Applied{{540, 960, 125}, 125}, Applied{{540, 960, 150}, 150},
                      Applied{{540, 960, 200}, 150}, Applied{{960, 960, 200}, 200},
                      Applied{{480, 480, 125}, 125}, Applied{{480, 480, 200}, 125},
                      Applied{{1280, 720, 200}, 200}, Applied{{720, 1280, 200}, 200}),
    [](const auto& p) {
        return std::to_string(p.param.window.w) + "x" + std::to_string(p.param.window.h) + "_at" +
               std::to_string(p.param.window.percent);
    });

// A part of a mesh without a material is never drawn: a plank showed only its faces and no
// board. Every mesh renderer of every mode's scene, shown or not, covers all of its parts.
class MeshPartsTest : public BattleTest, public ::testing::WithParamInterface<GameType> {};

TEST_P(MeshPartsTest, EveryPartOfEveryMeshHasAMaterial) {
    StartMode(GetParam());
    int meshes = 0;
    for (const auto& object : Engine().GetWorld().Objects()) {
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        // Objects that lack a filter, a mesh or a renderer have no parts to cover and are not
        // counted.
        if (!filter || !filter->mesh || !renderer) continue;
        ++meshes;
        // Spare materials are allowed, missing ones are not: a mesh of two parts with one material
        // fails, and the message names its object.
        EXPECT_GE(renderer->Materials().size(),
                  static_cast<std::size_t>(filter->mesh->SubMeshCount()))
            << object->name;
    }
    // Guards against a pass in which the loop met no mesh at all.
    EXPECT_GT(meshes, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, MeshPartsTest,
                         ::testing::Values(GameType::Ball, GameType::Cube, GameType::CubeSZ),
                         [](const auto& p) {
                             return p.param == GameType::Ball   ? "Ball"
                                    : p.param == GameType::Cube ? "Cube"
                                                                : "CubeSZ";
                         });

// Compares constants only, so it needs no running game: the lock's top edge may touch the plank's
// underside but not rise above it.
TEST(BarrierLock, HangsUnderThePlanksSoItNeverCoversTheBottomRow) {
    EXPECT_LE(Board::LockY() + Board::kLockHalf, Board::kBarrierY - Board::kPlankHalfHeight);
}

}  // namespace
}  // namespace battletest
