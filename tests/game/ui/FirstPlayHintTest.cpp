// The first game of each mode shows how to play it; the first move sends the hint away for good
// (kept in the stored settings), and the settings can bring every hint back.
#include <functional>

#include "tests/game/ui/FirstPlayFixture.h"

namespace firstplaytest {
namespace {

using engine::KeyCode;
using T = engine::InputEvent::Type;

// Plays each mode's first game through the engine and checks that its hint stays until a real
// move, then keeps away after a return home and a restart. A MoveCase pairs a mode with one input;
// the parameterised test chooses the mode, runs that input on the fixture and reads the result
// from the screen and from the stored flag. Two more tests cover the start overlay and the
// settings button that clears the flags. The hint must be seen on the screen before the move, or
// its absence afterwards would prove nothing.
struct MoveCase {
    const char* name;
    GameType mode;
    // Takes the base fixture because FirstMoveTest is declared only after this struct; the moves
    // that need its helpers cast down to it.
    std::function<void(FirstPlayTest&)> move;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class FirstMoveTest : public FirstPlayTest, public ::testing::WithParamInterface<MoveCase> {
public:
    // Key down and key up are five frames apart, so the game sees the key held; PressKey injects
    // both before a single frame.
    void SlideRight() {
        Key(T::Key, KeyCode::Right);
        RunFrames(5);
        Key(T::KeyUp, KeyCode::Right);
        RunFrames(1);
    }
    // The release is at the point of the last move, so the whole travel is made with the pointer
    // down.
    void Swipe() {
        PointerDown(BoardPoint());
        PointerMove(BoardPoint(120.0f));
        PointerUp(BoardPoint(120.0f));
    }
};

TEST_P(FirstMoveTest, TheHintShowsInTheFirstGameAndGoesForGoodAtTheFirstMove) {
    const MoveCase& c = GetParam();
    ASSERT_FALSE(FirstPlayHint::IsSeen(c.mode));
    Choose(c.mode);
    ASSERT_TRUE(HintOnScreen());
    EXPECT_EQ(Hint().text->GetText(), FirstPlayHint::TextFor(c.mode));

    // A HUD button is no move.
    Click(*Hud().setBtn);
    Click(*Set().back);
    RunFrames(1);
    EXPECT_TRUE(HintOnScreen()) << "opening and closing the settings is no move";
    EXPECT_FALSE(FirstPlayHint::IsSeen(c.mode));

    c.move(*this);
    RunFrames(1);
    EXPECT_FALSE(HintOnScreen());
    EXPECT_TRUE(FirstPlayHint::IsSeen(c.mode));
    // Pins the stored form as well, an integer 1 under the mode's own key.
    EXPECT_EQ(engine::Settings::GetInt(FirstPlayHint::SeenKey(c.mode)), 1);

    // The next game of the mode starts clean, in this session and the next one.
    RunFrames(battletest::FramesFor(1.0f));
    GoHome();
    Choose(c.mode);
    EXPECT_FALSE(HintOnScreen());
    GoHome();
    RestartGame();
    Choose(c.mode);
    EXPECT_FALSE(HintOnScreen());
    // The other modes still have their first game to come.
    GoHome();
    // Any mode but the one just played will do: after Classic it is Cube, after the other three it
    // is Classic.
    const GameType other = c.mode == GameType::Classic ? GameType::Cube : GameType::Classic;
    Choose(other);
    EXPECT_TRUE(HintOnScreen());
    EXPECT_EQ(Hint().text->GetText(), FirstPlayHint::TextFor(other));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FirstMoveTest,
    ::testing::Values(MoveCase{"BallDrag", GameType::Ball,
                               [](FirstPlayTest& f) {
                                   f.PointerDown(BoardPoint());
                                   // The pointer rests for three frames, so a hint that left on
                                   // the press itself would be gone by the next check.
                                   f.RunFrames(3);
                                   EXPECT_TRUE(f.HintOnScreen()) << "a press alone moves nothing";
                                   f.PointerMove(BoardPoint(60.0f));
                                   EXPECT_FALSE(f.HintOnScreen()) << "the drag is the move";
                                   f.PointerUp(BoardPoint(60.0f));
                               }},
                      MoveCase{
                          "CubeKeySlide", GameType::Cube,
                          [](FirstPlayTest& f) { static_cast<FirstMoveTest&>(f).SlideRight(); }},
                      MoveCase{"CubeSZRelease", GameType::CubeSZ,
                               [](FirstPlayTest& f) {
                                   // Press and release fall on the same point: here letting go is
                                   // the move, with no drag at all.
                                   f.PointerDown(BoardPoint());
                                   f.PointerUp(BoardPoint());
                               }},
                      MoveCase{"ClassicSwipe", GameType::Classic,
                               [](FirstPlayTest& f) { static_cast<FirstMoveTest&>(f).Swipe(); }},
                      MoveCase{"ClassicArrow", GameType::Classic,
                               [](FirstPlayTest& f) { f.PressKey(KeyCode::Left); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FirstPlayTest, TheBallModesHintWaitsBehindTheStartOverlayUntilPlay) {
    Click(*Home().qiuBtn);
    ASSERT_TRUE(Ui().StartPanel->IsShown());
    EXPECT_FALSE(HintOnScreen());
    Click(*Ui().StartPanel->startBtn);
    RunFrames(1);
    EXPECT_TRUE(HintOnScreen());
}

TEST_F(FirstPlayTest, TheSettingsBringEveryHintBack) {
    Choose(GameType::Cube);
    Click(*Hud().setBtn);
    EXPECT_FALSE(Set().hintsBtn->IsInteractable()) << "no hint has been seen yet";
    Click(*Set().back);
    Drag(40.0f);
    // Drag leaves the pointer down, so the release has to follow here, at the same offset.
    PointerUp(BoardPoint(40.0f));
    ASSERT_FALSE(HintOnScreen());
    RunFrames(battletest::FramesFor(1.0f));
    GoHome();
    Choose(GameType::Classic);
    // A second mode is marked as seen, so that the button must clear more than the flag of the
    // game being played.
    PressKey(KeyCode::Up);
    ASSERT_TRUE(FirstPlayHint::IsSeen(GameType::Classic));
    GoHome();
    Choose(GameType::Cube);
    ASSERT_FALSE(HintOnScreen());

    Click(*Hud().setBtn);
    ASSERT_TRUE(Set().hintsBtn->IsInteractable());
    Click(*Set().hintsBtn);
    EXPECT_FALSE(FirstPlayHint::AnySeen());
    // The key itself has to go, not merely be set to 0.
    EXPECT_FALSE(engine::Settings::HasKey(FirstPlayHint::SeenKey(GameType::Classic)));
    EXPECT_FALSE(Set().hintsBtn->IsInteractable());
    Click(*Set().back);
    EXPECT_TRUE(HintOnScreen()) << "the game behind the settings shows its hint at once";
    EXPECT_EQ(Hint().text->GetText(), FirstPlayHint::TextFor(GameType::Cube));
    GoHome();
    Choose(GameType::Classic);
    EXPECT_TRUE(HintOnScreen());
}

}  // namespace
}  // namespace firstplaytest
