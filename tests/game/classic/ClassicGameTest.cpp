// A classic game from start to end: the start and the HUD, the saved board and its restore, the
// dead end and the continue, the victory and the 2048 tile.
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "tests/game/classic/ClassicFixture.h"

namespace classictest {
namespace {

bool Active(engine::Component* c) {
    return c && c->GetGameObject().ActiveSelf();
}
bool Active(engine::GameObject* go) {
    return go && go->ActiveSelf();
}

// ---- Start and HUD ----------------------------------------------------------------------------

TEST_F(ClassicTest, StartShowsTheClassicBoardAndTwoNewTiles) {
    game::BattleManager& battle = game::BattleManager::Instance();
    EXPECT_TRUE(Active(battle.classicBg.Get()));
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(cam->GetTransform().Position().y, 3.0f);
    EXPECT_TRUE(Classic().Enabled());
    // Nothing of the dropping modes: no scene segment, no held body.
    EXPECT_EQ(battle.cube.Get(), nullptr);
    EXPECT_TRUE(game::ObjectPool::Instance()
                    .GetSubPoolActive("Changjing")
                    .value_or(std::vector<engine::GameObject*>{})
                    .empty());

    ASSERT_EQ(TileCount(), 2);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            if (int l = Level(x, y)) {
                EXPECT_TRUE(l == 1 || l == 2) << l;
            }
        }
    }
    EXPECT_EQ(SavedBoard(), GridAsSaved());
    EXPECT_FALSE(Classic().isPause);
    EXPECT_FALSE(Over().IsShown());
    RunFrames(kSettleFrames);
    ExpectTilesRestOnTheirCells();
}

TEST_F(ClassicTest, HudShowsNoPropsNoShopAndTheClassicHomeButton) {
    game::GamePanel& hud = Hud();
    ASSERT_TRUE(hud.IsShown());
    EXPECT_FALSE(Active(hud.leftProp.Get()));
    EXPECT_FALSE(Active(hud.rightProp.Get()));
    EXPECT_FALSE(Active(hud.shopBtn.Get()));
    EXPECT_FALSE(Active(hud.propsBtn.Get()));
    EXPECT_TRUE(Active(hud.classicHomeBtn.Get()));
    EXPECT_FALSE(Active(hud.homeBtn.Get()));
}

// The restart dialog pauses nothing; its confirm clears the score and deals a new board.
TEST_F(ClassicTest, RestartDialogDoesNotPauseAndConfirmDealsANewBoard) {
    SetBoard({{
        {3, 0, 0, 0},
        {1, 4, 0, 0},
        {0, 0, 2, 0},
        {5, 0, 0, 6},
    }});
    Classic().SaveCubeInfo();
    game::GameData::Instance().AddScore(6);
    ASSERT_GT(Model().Score, 0);

    Click(*Hud().startAgainBtn);
    ASSERT_TRUE(Active(Hud().ReopenPanel.Get()));
    EXPECT_FALSE(game::BattleManager::Instance().isPause);
    EXPECT_FALSE(Classic().isPause);

    // Confirmed while the tiles of a swipe are still moving: the old swipe's new tile must not
    // land on the new board.
    Classic().Merge(DirType::Down);
    ASSERT_TRUE(Classic().isPause);
    Click(*Hud().confirm);
    EXPECT_FALSE(Active(Hud().ReopenPanel.Get()));
    EXPECT_EQ(Model().Score, 0);
    EXPECT_FALSE(Classic().isPause);
    RunFrames(kSettleFrames);
    EXPECT_EQ(TileCount(), 2);
    EXPECT_EQ(SavedBoard(), GridAsSaved());
    ExpectTilesRestOnTheirCells();  // the old tiles went back to the pool
}

// ---- The saved board ---------------------------------------------------------------------------

TEST_F(ClassicTest, BoardIsSavedRowsOuterAndRestoredAtTheNextStart) {
    SetBoard({{
        {0, 11, 0, 0},
        {0, 0, 0, 0},
        {1, 0, 5, 0},
        {0, 0, 0, 2},
    }});
    Classic().SaveCubeInfo();
    const std::string text = ArchiveText();
    auto entry = [](int level, int x, int y) {
        return "{\"level\":" + std::to_string(level) + ",\"x\":" + std::to_string(x) +
               ".0,\"y\":" + std::to_string(y) +
               ".0,\"z\":0.0,\"rotationX\":0.0,\"rotationY\":0.0,\"rotationZ\":0.0}";
    };
    const std::string expected = "\"CubeDataList\":[" + entry(2, 3, 0) + "," + entry(1, 0, 1) +
                                 "," + entry(5, 2, 1) + "," + entry(11, 1, 3) + "]";
    const auto classic = text.find("\"ClassicInfo\"");
    ASSERT_NE(classic, std::string::npos);
    EXPECT_NE(text.find(expected, classic), std::string::npos) << text;

    RestartGame();
    EXPECT_EQ(Levels(), (Board{{
                            {0, 11, 0, 0},
                            {0, 0, 0, 0},
                            {1, 0, 5, 0},
                            {0, 0, 0, 2},
                        }}));
    EXPECT_FALSE(Over().IsShown()) << "a restored 2048 is no new victory";
    EXPECT_EQ(Grid().At(1, 3)->mesh->mesh,
              engine::Resources::Load<engine::Mesh>("Cube/cube_yj2048"));
    RunFrames(kSettleFrames);
    ExpectTilesRestOnTheirCells();
    EXPECT_EQ(ArchiveText(), text) << "a restore saves nothing";
}

// Saved cells are truncated to whole numbers; an entry off the grid still makes a tile, at the
// zero position and in no cell.
TEST_F(ClassicTest, RestoreTruncatesCellsDropsWhatTheGridCannotHoldAndSavesTheRest) {
    game::GameData::Instance().SaveCubeInfo(
        {game::CubeInfo{3, 2.7f, 1.9f}, game::CubeInfo{4, 5.0f, 0.0f},
         game::CubeInfo{2, -1.0f, 3.0f}, game::CubeInfo{5, 1e30f, 0.0f}});
    RestartGame();
    EXPECT_EQ(TileCount(), 1);
    EXPECT_EQ(Level(2, 1), 3);
    EXPECT_EQ(LiveTiles().size(), 1u);  // no tile stands outside the grid
    EXPECT_EQ(log.Count("存档棋盘恢复时丢弃了3个方块"), 1);
    const auto& saved = game::GameData::Instance().ModelInfo().CubeDataList;
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ((*saved)[0].x, 2.0f);

    log.Clear();
    RestartGame();  // the archive no longer holds what was dropped
    EXPECT_EQ(TileCount(), 1);
    EXPECT_FALSE(log.Contains("存档棋盘恢复时丢弃了"));
}

TEST_F(ClassicTest, ASavedBoardWithNothingTheGridCanHoldStartsAnew) {
    game::GameData::Instance().SaveCubeInfo({game::CubeInfo{2, 9.0f, 9.0f}});
    RestartGame();
    EXPECT_EQ(TileCount(), 2);  // two new tiles, as for an empty board
    EXPECT_FALSE(Over().IsShown());
}

// ---- Dead end and continue ---------------------------------------------------------------------

struct DeadCase {
    const char* name;
    Board board;
    bool dead;
    friend void PrintTo(const DeadCase& c, std::ostream* os) { *os << c.name; }
};

const DeadCase kDeadCases[] = {
    {"FullWithoutPairs", {{{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}}}, true},
    {"PairOnTheRightEdge", {{{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 3, 3}}}, false},
    {"PairUpTheLeftEdge", {{{4, 2, 1, 2}, {4, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}}}, false},
    {"PairUpTheRightEdge", {{{1, 2, 1, 5}, {2, 1, 2, 5}, {1, 2, 1, 2}, {2, 1, 2, 1}}}, false},
    {"OneEmptyCell", {{{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 0, 2}, {2, 1, 2, 1}}}, false},
};

class ClassicDeadEndTest : public ClassicTest, public ::testing::WithParamInterface<DeadCase> {};

TEST_P(ClassicDeadEndTest, DeadOnlyWhenFullWithoutEqualNeighbours) {
    SetBoard(GetParam().board);
    EXPECT_EQ(Classic().JudgeFailure(), GetParam().dead);
    EXPECT_EQ(Over().IsShown(), GetParam().dead);
    if (GetParam().dead) {
        EXPECT_TRUE(Active(Over().failure.Get()));
        EXPECT_FALSE(Active(Over().victory.Get()));
        EXPECT_FALSE(Active(Over().win.Get()));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ClassicDeadEndTest, ::testing::ValuesIn(kDeadCases),
                         [](const ::testing::TestParamInfo<DeadCase>& p) { return p.param.name; });

// The new tile that fills the last cell ends the game: the panel comes up in its failure form.
// Swiping left frees exactly one cell on the bottom row; whatever the new tile (a 2 or a 4), the
// board is then dead.
struct LastTileCase {
    const char* name;
    Board board;
    friend void PrintTo(const LastTileCase& c, std::ostream* os) { *os << c.name; }
};

const LastTileCase kLastTileCases[] = {
    {"SlideClosesTheGap", {{{3, 4, 3, 4}, {4, 3, 4, 3}, {0, 5, 6, 5}, {6, 5, 6, 5}}}},
    // The merged 4 no longer matches the 2 above it: judged on the old level the board would
    // still look alive, and no swipe could ever end it.
    {"MergeLeavesNoPair", {{{3, 4, 3, 4}, {4, 3, 4, 3}, {1, 8, 9, 7}, {1, 1, 5, 6}}}},
};

class ClassicLastTileTest : public ClassicTest,
                            public ::testing::WithParamInterface<LastTileCase> {};

TEST_P(ClassicLastTileTest, NewTileThatLeavesNoMoveShowsTheFailurePanel) {
    SetBoard(GetParam().board);
    Classic().Merge(DirType::Left);
    ASSERT_TRUE(Classic().isPause);
    EXPECT_FALSE(Over().IsShown());
    RunFrames(kSettleFrames);
    EXPECT_EQ(TileCount(), 16);
    EXPECT_TRUE(Over().IsShown());
    EXPECT_TRUE(Active(Over().failure.Get()));
    EXPECT_FALSE(Active(Over().victory.Get()));
}

INSTANTIATE_TEST_SUITE_P(Boards, ClassicLastTileTest, ::testing::ValuesIn(kLastTileCases),
                         [](const ::testing::TestParamInfo<LastTileCase>& p) {
                             return p.param.name;
                         });

// Continue after a dead end: the 2s and 4s go, the rest stay on their cells, the board is saved
// and play goes on.
TEST_F(ClassicTest, ContinueKeepsOnlyTilesOfLevelThreeAndAbove) {
    const Board dead{{
        {1, 2, 3, 4},
        {2, 3, 4, 5},
        {3, 4, 5, 1},
        {4, 5, 1, 2},
    }};
    SetBoard(dead);
    ASSERT_TRUE(Classic().JudgeFailure());
    RunFrames(125);  // the continue button appears after 2 s
    ASSERT_TRUE(Active(Over().adBtn.Get()));
    Click(*Over().adBtn);

    EXPECT_FALSE(Over().IsShown());
    Board kept = dead;
    for (auto& row : kept)
        for (int& l : row)
            if (l < 3) l = 0;
    EXPECT_EQ(Levels(), kept);
    EXPECT_EQ(SavedBoard(), GridAsSaved());
    EXPECT_EQ(static_cast<int>(LiveTiles().size()), TileCount()) << "removed tiles are recycled";
    EXPECT_FALSE(Classic().isPause);
    RunFrames(kSettleFrames);
    ExpectTilesRestOnTheirCells();
    // The thinned board plays on.
    Classic().Merge(DirType::Down);
    EXPECT_TRUE(Classic().isPause);
}

// Going home while the tiles of a swipe still move: the home screen shows no tile and nothing is
// saved; back in the game the board is the one saved before the swipe, with no stray tile.
TEST_F(ClassicTest, LeavingTheGameMidSwipeLeavesNoStrayTile) {
    const Board board{{
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 4},
        {1, 1, 0, 0},
    }};
    SetBoard(board);
    Classic().SaveCubeInfo();
    const std::string archive = ArchiveText();
    Classic().Merge(DirType::Left);
    Click(*Hud().classicHomeBtn);
    RunFrames(kSettleFrames);
    EXPECT_TRUE(LiveTiles().empty());
    EXPECT_EQ(ArchiveText(), archive);

    app::StartMode(game::GameType::Classic);
    RunFrames(kSettleFrames);
    EXPECT_EQ(Levels(), board);
    EXPECT_FALSE(Classic().isPause);
    ExpectTilesRestOnTheirCells();
    Classic().Merge(DirType::Left);
    RunFrames(kSettleFrames);
    EXPECT_EQ(Level(0, 0), 2);
    EXPECT_EQ(TileCount(), 3);
}

// ---- Victory and the 2048 tile -----------------------------------------------------------------

// The first 2048 of a game shows the victory panel once, with the 2048 mesh; a 4096 wears its
// own mesh again; a restart makes the next 2048 a victory again, and the victory panel's tap
// restarts the board.
TEST_F(ClassicTest, VictoryAtLevelElevenIsShownOncePerGame) {
    SetBoard({{
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {10, 10, 0, 0},
    }});
    engine::MeshFilter* filter = Grid().At(1, 0)->mesh.Get();
    ASSERT_NE(filter, nullptr);
    const engine::Mesh* own = filter->mesh;
    const engine::Mesh* big = engine::Resources::Load<engine::Mesh>("Cube/cube_yj2048");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(own, big);

    Classic().Merge(DirType::Left);
    RunFrames(kSettleFrames);
    ASSERT_EQ(Level(0, 0), 11);
    EXPECT_EQ(Grid().At(0, 0)->mesh->mesh, big);
    EXPECT_TRUE(Over().IsShown());
    EXPECT_TRUE(Active(Over().victory.Get()));
    EXPECT_TRUE(Active(Over().win.Get()));
    EXPECT_FALSE(Active(Over().failure.Get()));
    EXPECT_TRUE(Classic().isWin);
    Over().Close();
    RunFrames(2);

    // A second 2048 in the same game, then the two of them make a 4096: no panel.
    SetBoard({{
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {10, 10, 11, 0},
    }});
    Classic().Merge(DirType::Left);
    RunFrames(kSettleFrames);
    ASSERT_EQ(Level(0, 0), 11);
    ASSERT_EQ(Level(1, 0), 11);
    EXPECT_FALSE(Over().IsShown());
    Classic().Merge(DirType::Left);
    RunFrames(kSettleFrames);
    ASSERT_EQ(Level(0, 0), 12);
    EXPECT_EQ(Grid().At(0, 0)->mesh->mesh, own);
    EXPECT_FALSE(Over().IsShown());

    Classic().Again();
    EXPECT_FALSE(Classic().isWin);
    SetBoard({{
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 10, 10},
    }});
    Classic().Merge(DirType::Right);
    RunFrames(kSettleFrames);
    ASSERT_TRUE(Over().IsShown());

    // Taps do nothing for 2 s; then a tap restarts the board and closes the panel.
    Tap(BoardPoint());
    EXPECT_TRUE(Over().IsShown());
    RunFrames(120);
    Tap(BoardPoint());
    EXPECT_FALSE(Over().IsShown());
    EXPECT_EQ(TileCount(), 2);
    EXPECT_EQ(Model().Score, 0);
    EXPECT_FALSE(Classic().isWin);
}

}  // namespace
}  // namespace classictest
