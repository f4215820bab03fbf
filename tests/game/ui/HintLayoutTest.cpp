// Where the first-play hint goes in windows of every shape: on the screen, readable, clear of the
// HUD's controls, under the body waiting at the spawn point, and off the classic tiles wherever
// the window leaves room beside or under them.
#include <algorithm>

#include "app/layout/ScreenPlan.h"
#include "engine/render/Camera.h"
#include "tests/game/ui/FirstPlayFixture.h"

namespace firstplaytest {
namespace {

using app::layout::ScreenRect;
using Board = app::layout::Board;

// Gives the headless window several shapes and checks that the hint's card lies inside it, can be
// read and covers no visible HUD control. SetUp starts the game and then changes the size; each
// test chooses a mode and compares the card with other rectangles or heights. UI rectangles come
// from RectOf, while the held body and the tiles are projected from the world by the main camera.
// Both are used as screen pixels with y growing upwards, so they can be compared directly.
struct Window {
    int w, h;
    // Whether the classic tiles leave room for the hint beside or under them.
    bool classicRoom;
    friend void PrintTo(const Window& s, std::ostream* os) { *os << s.w << "x" << s.h; }
};

// Corners 0 and 2 are opposite ones; min and max put them in order whichever way the rectangle is
// turned. The reference cast throws std::bad_cast for a transform that is not a RectTransform, so
// a wrong argument fails the test instead of giving a false rectangle.
ScreenRect RectOf(const engine::Transform& t) {
    const auto& rt = dynamic_cast<const engine::ui::RectTransform&>(t);
    const auto c = rt.WorldCorners();
    return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
            {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}

class HintLayoutTest : public FirstPlayTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        FirstPlayTest::SetUp();
        const Window s = GetParam();
        // The backend exists only once the base SetUp has run, so the size comes after it, and the
        // frames that follow let the layout take it up.
        dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(s.w, s.h);
        RunFrames(2);
    }
    ScreenRect Card() { return RectOf(Hint().box->GetTransform()); }
    std::vector<std::pair<std::string, ScreenRect>> HudControls() {
        game::GamePanel& h = Hud();
        std::vector<std::pair<std::string, ScreenRect>> out;
        // Skips null and inactive controls, so one list serves modes that show different buttons.
        auto add = [&](const char* name, const engine::Component* c) {
            if (c && c->GetGameObject().ActiveInHierarchy())
                out.emplace_back(name, RectOf(c->GetTransform()));
        };
        add("setBtn", h.setBtn.Get());
        add("homeBtn", h.homeBtn.Get());
        add("classicHomeBtn", h.classicHomeBtn.Get());
        add("startAgainBtn", h.startAgainBtn.Get());
        add("shopBtn", h.shopBtn.Get());
        add("leftProp", h.leftProp.Get());
        add("rightProp", h.rightProp.Get());
        // For the counters the text's parent is passed, so the card must keep off the whole group
        // around the number.
        add("score", h.score->GetTransform().Parent());
        add("progress", h.leftLevel->GetTransform().Parent());
        add("gold", h.gold->GetTransform().Parent());
        // A game object and not a component, so it cannot go through add and repeats the same two
        // checks.
        if (h.nextPreview && h.nextPreview->ActiveInHierarchy())
            out.emplace_back("next", RectOf(h.nextPreview->GetTransform()));
        return out;
    }
    void ExpectOnScreenReadableAndClearOfTheHud() {
        const Window s = GetParam();
        const ScreenRect card = Card();
        EXPECT_TRUE((ScreenRect{{0, 0}, {float(s.w), float(s.h)}}.Contains(card)));
        for (const auto& [name, r] : HudControls())
            EXPECT_FALSE(card.Overlaps(r)) << "the hint covers " << name;
        // Screen pixels a unit of the card, for the height of a line of its words.
        const auto& rt = dynamic_cast<const engine::ui::RectTransform&>(Hint().box->GetTransform());
        // Card.Width() over SizeDelta().x is the number of pixels in one card unit. A card 400
        // units wide drawn 200 pixels wide gives 0.5, so a font of size 28 comes out at 14 pixels
        // and just passes.
        const float fontPixels = float(Hint().text->FontSize()) * card.Width() / rt.SizeDelta().x;
        EXPECT_GE(fontPixels, 14.0f) << "too small to read";
    }
};

TEST_P(HintLayoutTest, InABoardModeTheHintHangsUnderTheHeldBody) {
    for (GameType mode : {GameType::Ball, GameType::Cube}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Choose(mode);
        RunFrames(2);
        ASSERT_TRUE(HintOnScreen());
        ExpectOnScreenReadableAndClearOfTheHud();
        game::Cube* held = Battle().cube.Get();
        ASSERT_NE(held, nullptr);
        const Vector3 p = held->GetTransform().Position();
        const float r = Battle().GetSize(held->levelNum) * 0.5f;
        // Projects the body's lower edge at z = -r, not its centre: a body of size 2 has r = 1, so
        // the point lies 1 below the centre.
        const float bodyBottom = engine::Camera::Main()->WorldToScreenPoint({p.x, p.y - r, -r}).y;
        EXPECT_LT(Card().max.y, bodyBottom);
        // Choose asserts that the home screen is showing, so each round must end there.
        GoHome();
    }
}

TEST_P(HintLayoutTest, InTheClassicModeTheHintKeepsOffTheTilesWhereThereIsRoom) {
    Choose(GameType::Classic);
    RunFrames(2);
    ASSERT_TRUE(HintOnScreen());
    ExpectOnScreenReadableAndClearOfTheHud();
    engine::Camera* cam = engine::Camera::Main();
    const float half = Board::kClassicHalf;
    // The tiles fill a square centred on x = 0. Two opposite corners are enough as long as the
    // camera looks at it straight on.
    const Vector3 lo = cam->WorldToScreenPoint({-half, Board::kClassicCentreY - half, 0});
    const Vector3 hi = cam->WorldToScreenPoint({half, Board::kClassicCentreY + half, 0});
    const ScreenRect grid{{lo.x, lo.y}, {hi.x, hi.y}};
    // In the windows marked false the card may lie over the tiles; the checks above still hold
    // there.
    if (GetParam().classicRoom) {
        EXPECT_FALSE(Card().Overlaps(grid));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HintLayoutTest,
                         ::testing::Values(Window{540, 960, true}, Window{1280, 720, true},
                                           Window{1200, 500, true}, Window{480, 480, false},
                                           Window{540, 1260, true}, Window{720, 960, false},
                                           Window{1920, 1080, true}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so a size
                             // becomes a name like 540x960.
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
}  // namespace firstplaytest
