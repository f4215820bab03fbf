// Swipes on the classic board through real pointer input and the arrow keys.
#include "tests/game/classic/ClassicFixture.h"

namespace classictest {
namespace {

class ClassicInputTest : public ClassicTest {
protected:
    // One tile at (1, 2): each direction sends it to a different cell.
    void LoneTile() {
        ClearBoard();
        Classic().CreateCube(1, 2, 1);
        RunFrames(kSettleFrames);
    }
    // Where the lone tile went, or nothing when it stayed.
    std::optional<DirType> Moved() {
        if (Level(0, 2)) return DirType::Left;
        if (Level(3, 2)) return DirType::Right;
        if (Level(1, 3)) return DirType::Up;
        if (Level(1, 0)) return DirType::Down;
        return std::nullopt;
    }
    // The tile's own cell after a swipe: the new tile may land anywhere else.
    static std::pair<int, int> Target(DirType d) {
        switch (d) {
            case DirType::Left:
                return {0, 2};
            case DirType::Right:
                return {3, 2};
            case DirType::Up:
                return {1, 3};
            case DirType::Down:
                return {1, 0};
        }
        return {1, 2};
    }
    bool TileAt(std::pair<int, int> cell) { return Level(cell.first, cell.second) == 1; }
};

struct DragCase {
    engine::Vector2 drag;
    std::optional<DirType> dir;
    friend void PrintTo(const DragCase& c, std::ostream* os) {
        *os << "(" << c.drag.x << ", " << c.drag.y << ") -> " << (c.dir ? Name(*c.dir) : "none");
    }
};

class ClassicDragTest : public ClassicInputTest, public ::testing::WithParamInterface<DragCase> {};

// The swipe fires during the drag once the pointer is more than 20 pixels from the press.
TEST_P(ClassicDragTest, DragBeyondTheThresholdSwipesItsMainDirection) {
    const DragCase& c = GetParam();
    LoneTile();
    game::ClassicCube* tile = Grid().At(1, 2);
    const engine::Vector3 start = tile->GetTransform().Position();
    const engine::Vector2 from = BoardPoint();
    PointerDown(from);
    ASSERT_FALSE(PointerOverUi()) << "the press must land on the board";
    PointerMove(from + c.drag);
    EXPECT_EQ(Classic().isPause, c.dir.has_value()) << "the swipe does not wait for the release";
    RunFrames(kSettleFrames);
    PointerUp(from + c.drag);
    RunFrames(kSettleFrames);

    if (c.dir) {
        EXPECT_TRUE(TileAt(Target(*c.dir))) << "expected a swipe " << Name(*c.dir);
        EXPECT_EQ(TileCount(), 2);
        // On the screen the tile follows the finger.
        const engine::Vector3 moved = tile->GetTransform().Position() - start;
        const engine::Vector2 screenMove{moved.x, moved.y};
        EXPECT_GT(glm::dot(screenMove, c.drag), 0.0f);
    } else {
        EXPECT_EQ(Level(1, 2), 1) << "no swipe expected";
        EXPECT_EQ(TileCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ClassicDragTest,
    ::testing::Values(DragCase{{20, 0}, std::nullopt}, DragCase{{0, -20}, std::nullopt},
                      DragCase{{12, 16}, std::nullopt}, DragCase{{14, 14}, std::nullopt},
                      DragCase{{21, 0}, DirType::Right}, DragCase{{-21, 0}, DirType::Left},
                      DragCase{{0, 21}, DirType::Up}, DragCase{{0, -21}, DirType::Down},
                      DragCase{{15, 15}, DirType::Up}, DragCase{{-15, -15}, DirType::Down},
                      DragCase{{15, -15}, DirType::Down}, DragCase{{-15, 15}, DirType::Up},
                      DragCase{{30, -29}, DirType::Right}, DragCase{{-29, -30}, DirType::Down}));

// Short moves that add up past the threshold still swipe; after the swipe the same press does
// nothing more, however far it goes; the next press swipes again.
TEST_F(ClassicInputTest, OnePressMakesAtMostOneSwipe) {
    LoneTile();
    const engine::Vector2 from = BoardPoint();
    PointerDown(from);
    for (float dx : {8.0f, 16.0f, 20.0f})
        PointerMove(from + engine::Vector2(dx, 0));
    EXPECT_FALSE(Classic().isPause);
    PointerMove(from + engine::Vector2(24, 0));
    EXPECT_TRUE(Classic().isPause);
    RunFrames(kSettleFrames);
    ASSERT_TRUE(TileAt(Target(DirType::Right)));
    const Board afterFirst = Levels();

    PointerMove(from + engine::Vector2(-80, 0));
    PointerMove(from + engine::Vector2(-80, -120));
    RunFrames(kSettleFrames);
    EXPECT_EQ(Levels(), afterFirst);
    PointerUp(from + engine::Vector2(-80, -120));
    RunFrames(kSettleFrames);
    EXPECT_EQ(Levels(), afterFirst);

    LoneTile();
    PointerDown(from);
    PointerMove(from + engine::Vector2(0, -40));
    EXPECT_TRUE(Classic().isPause);
    RunFrames(kSettleFrames);
    EXPECT_TRUE(TileAt(Target(DirType::Down)));
}

// A press on a HUD button that is then dragged across the board is not a swipe, even after a
// tap on the board that made no swipe.
TEST_F(ClassicInputTest, DragStartingOverAControlIsNoSwipe) {
    LoneTile();
    Tap(BoardPoint());
    const engine::Vector2 button = CentreOf(*Hud().startAgainBtn);
    PointerDown(button);
    ASSERT_TRUE(PointerOverUi());
    PointerMove(button + engine::Vector2(0, -60));
    PointerMove(BoardPoint());
    ASSERT_FALSE(PointerOverUi());
    PointerMove(BoardPoint() + engine::Vector2(-100, 0));
    EXPECT_FALSE(Classic().isPause);
    RunFrames(kSettleFrames);
    PointerUp(BoardPoint() + engine::Vector2(-100, 0));
    RunFrames(kSettleFrames);
    EXPECT_EQ(Level(1, 2), 1);
    EXPECT_EQ(TileCount(), 1);

    // The same drag started on the board swipes.
    PointerDown(BoardPoint());
    PointerMove(BoardPoint() + engine::Vector2(-100, 0));
    EXPECT_TRUE(Classic().isPause);
}

struct KeyCase {
    engine::KeyCode key;
    DirType dir;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << Name(c.dir); }
};

class ClassicKeyTest : public ClassicInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ClassicKeyTest, ArrowKeySwipesItsDirection) {
    LoneTile();
    PressKey(GetParam().key);
    EXPECT_TRUE(Classic().isPause);
    RunFrames(kSettleFrames);
    EXPECT_TRUE(TileAt(Target(GetParam().dir)));
    EXPECT_EQ(TileCount(), 2);
    EXPECT_FALSE(Classic().isPause);
}

INSTANTIATE_TEST_SUITE_P(Keys, ClassicKeyTest,
                         ::testing::Values(KeyCase{engine::KeyCode::Left, DirType::Left},
                                           KeyCase{engine::KeyCode::Right, DirType::Right},
                                           KeyCase{engine::KeyCode::Up, DirType::Up},
                                           KeyCase{engine::KeyCode::Down, DirType::Down}),
                         [](const ::testing::TestParamInfo<KeyCase>& p) {
                             return Name(p.param.dir);
                         });

// Keys pressed in one frame make one swipe. A key pressed while the tiles of a swipe still move
// waits for them, and then plays; of several such keys the newest plays, once.
TEST_F(ClassicInputTest, AKeyPressedDuringAMoveIsKeptForTheNextOne) {
    LoneTile();
    game::ClassicCube* tile = Grid().At(1, 2);
    engine::InputEvent right;
    right.type = engine::InputEvent::Type::Key;
    right.key = engine::KeyCode::Right;
    engine::InputEvent down = right;
    down.key = engine::KeyCode::Down;
    engine::Input::Inject(right);
    engine::Input::Inject(down);
    RunFrames(1);
    PressKey(engine::KeyCode::Left);
    RunFrames(5);
    PressKey(engine::KeyCode::Up);
    ASSERT_TRUE(Classic().isPause) << "the first swipe is still moving";
    RunFrames(kSettleFrames);
    EXPECT_EQ(TileCount(), 3) << "two swipes, two new tiles";
    EXPECT_EQ(tile->x, 3);
    EXPECT_EQ(tile->y, 3) << "right, then the newest kept key: up";
    RunFrames(kSettleFrames);
    EXPECT_EQ(TileCount(), 3) << "the kept key plays once";
}

// While the game-over panel is up the board takes no key, and takes keys again once the panel
// has gone.
TEST_F(ClassicInputTest, NoKeySwipeWhileTheGameOverPanelIsUp) {
    MergeToTheWin();
    ASSERT_TRUE(Over().IsShown());
    ASSERT_FALSE(Classic().isPause);
    const Board board = Levels();
    // All within the banner's two seconds: once its hint shows, a key goes on instead.
    for (auto key : {engine::KeyCode::Right, engine::KeyCode::Up, engine::KeyCode::Down}) {
        PressKey(key);
        RunFrames(20);
    }
    EXPECT_EQ(Levels(), board);

    RunFrames(120);  // the tap hint
    Click(*Over().bg);
    RunFrames(2);
    ASSERT_FALSE(Over().IsShown());
    LoneTile();
    PressKey(engine::KeyCode::Down);
    RunFrames(kSettleFrames);
    EXPECT_TRUE(TileAt(Target(DirType::Down)));
}

// Back on the home screen the classic board is out of play: keys must not move it or save it.
TEST_F(ClassicInputTest, NoKeySwipeOnTheHomeScreen) {
    LoneTile();
    Classic().SaveCubeInfo();
    Click(*Hud().classicHomeBtn);
    RunFrames(2);
    ASSERT_FALSE(Hud().IsShown());
    const std::string archive = ArchiveText();
    for (auto key : {engine::KeyCode::Left, engine::KeyCode::Up}) {
        PressKey(key);
        RunFrames(kSettleFrames);
    }
    EXPECT_EQ(ArchiveText(), archive);
    EXPECT_TRUE(LiveTiles().empty());

    // Back in the game, the saved board is there as it was left.
    app::StartMode(game::GameType::Classic);
    RunFrames(2);
    EXPECT_EQ(TileCount(), 1);
    EXPECT_EQ(Level(1, 2), 1);
}

// The restart dialog covers the board: no key reaches it while the dialog is up.
TEST_F(ClassicInputTest, NoKeySwipeUnderTheRestartDialog) {
    LoneTile();
    Click(*Hud().startAgainBtn);
    ASSERT_TRUE(Hud().ReopenPanel->ActiveSelf());
    PressKey(engine::KeyCode::Left);
    RunFrames(kSettleFrames);
    EXPECT_EQ(Level(1, 2), 1);
    Click(*Hud().backBtn);
    PressKey(engine::KeyCode::Left);
    RunFrames(kSettleFrames);
    EXPECT_TRUE(TileAt(Target(DirType::Left)));
}

}  // namespace
}  // namespace classictest
