// The classic board's moves: slides and merges along a lane in every direction, the new tile
// after a swipe, the save, and a swipe that moves nothing.
#include <set>

#include "tests/game/classic/ClassicFixture.h"

namespace classictest {
namespace {

struct LaneCase {
    const char* name;
    std::array<int, 4> line;  // levels from the side the tiles move towards
    std::array<int, 4> expected;
    friend void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }
};

// 2 = level 1, 4 = level 2, 8 = level 3.
const LaneCase kLanes[] = {
    {"TwoPairsMakeTwoTilesNotOne", {1, 1, 1, 1}, {2, 2, 0, 0}},
    {"NewTileDoesNotMergeAgain", {1, 1, 2, 0}, {2, 2, 0, 0}},
    {"NearestPairMergesFirst", {2, 0, 2, 2}, {3, 2, 0, 0}},
    {"MergeMeetsASlidingPartner", {0, 1, 0, 1}, {2, 0, 0, 0}},
    {"LoneTileSlidesToTheSide", {0, 0, 0, 1}, {1, 0, 0, 0}},
    {"TileStopsBehindAMergingPair", {2, 1, 1, 1}, {2, 2, 1, 0}},
    {"DifferentTilesCloseUp", {0, 3, 0, 1}, {3, 1, 0, 0}},
};

using LaneParam = std::tuple<LaneCase, DirType>;

class ClassicLaneTest : public ClassicTest, public ::testing::WithParamInterface<LaneParam> {};

TEST_P(ClassicLaneTest, SwipeSlidesAndMergesTheLane) {
    const auto& [c, dir] = GetParam();
    constexpr int kLane = 1;
    ClearBoard();
    SetLane(dir, kLane, c.line);
    RunFrames(kSettleFrames);

    Classic().Merge(dir);
    RunFrames(kSettleFrames);

    // The lane holds the expected tiles; besides them exactly one new tile appeared.
    std::vector<std::pair<int, int>> extra;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            bool expectedHere = false;
            for (int i = 0; i < 4; ++i) {
                if (LaneCell(dir, kLane, i) == std::pair{x, y} && c.expected[i] != 0) {
                    expectedHere = true;
                    EXPECT_EQ(Level(x, y), c.expected[i]) << "lane cell " << i;
                }
            }
            if (!expectedHere && Level(x, y) != 0) extra.emplace_back(x, y);
        }
    }
    ASSERT_EQ(extra.size(), 1u) << "one new tile after a swipe that moved something";
    const int born = Level(extra[0].first, extra[0].second);
    EXPECT_TRUE(born == 1 || born == 2) << born;
    ExpectTilesRestOnTheirCells();
    EXPECT_FALSE(Classic().isPause);
}

INSTANTIATE_TEST_SUITE_P(Lanes, ClassicLaneTest,
                         ::testing::Combine(::testing::ValuesIn(kLanes),
                                            ::testing::Values(DirType::Left, DirType::Right,
                                                              DirType::Up, DirType::Down)),
                         [](const ::testing::TestParamInfo<LaneParam>& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    Name(std::get<1>(p.param));
                         });

// In · 2 · 2 the far 2 must fly to where its partner is going, not where it stood: watched in
// the middle of the flight and at its end.
TEST_F(ClassicTest, MergingTileFliesToThePartnersDestination) {
    ClearBoard();
    SetLane(DirType::Left, 0, {0, 1, 0, 1});
    RunFrames(kSettleFrames);
    game::ClassicCube* partner = Grid().At(1, 0);
    game::ClassicCube* mover = Grid().At(3, 0);
    ASSERT_TRUE(partner && mover);

    Classic().Merge(DirType::Left);
    EXPECT_EQ(Grid().At(0, 0), mover);
    EXPECT_TRUE(mover->IsUpgrade);
    EXPECT_EQ(partner->tarPos, Classic().GetPos(0, 0));
    RunFrames(6);  // half of the 0.2 s flight
    // Both motions share their duration and ease: heading for the same cell, both have covered
    // the same share of their way.
    const float cell0 = Classic().GetPos(0, 0).x;
    const float cell1 = Classic().GetPos(1, 0).x;
    const float cell3 = Classic().GetPos(3, 0).x;
    const float partnerShare = (cell1 - partner->GetTransform().Position().x) / (cell1 - cell0);
    const float moverShare = (cell3 - mover->GetTransform().Position().x) / (cell3 - cell0);
    EXPECT_GT(partnerShare, 0.2f);
    EXPECT_LT(partnerShare, 0.9f);
    EXPECT_NEAR(moverShare, partnerShare, 0.01f);
    RunFrames(kSettleFrames);

    EXPECT_EQ(Grid().At(0, 0), mover);
    EXPECT_EQ(mover->levelNum, 2);
    EXPECT_NEAR(mover->GetTransform().Position().x, cell0, 1e-4f);
    ExpectTilesRestOnTheirCells();  // the partner went back to the pool
    // The wobble ends upright and the pop at the full size.
    const engine::Quaternion r = mover->GetTransform().LocalRotation();
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-4f);
    EXPECT_NEAR(mover->GetTransform().LocalScale().x, mover->size, 1e-4f);
}

// A swipe that moves something pauses the board, and 0.2 s later places one tile of level 1 or
// 2 on an empty cell, saves the board as it then stands (merged levels included) and resumes.
TEST_F(ClassicTest, MovingSwipeSpawnsOneTileSavesAndResumes) {
    SetBoard({{
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {1, 1, 0, 3},
    }});
    Classic().SaveCubeInfo();
    const std::string before = ArchiveText();

    Classic().Merge(DirType::Left);
    EXPECT_TRUE(Classic().isPause);
    EXPECT_EQ(TileCount(), 2);
    RunFrames(9);  // 0.15 s: the new tile is not there yet
    EXPECT_TRUE(Classic().isPause);
    EXPECT_EQ(TileCount(), 2);
    EXPECT_EQ(ArchiveText(), before);
    RunFrames(6);  // 0.25 s

    EXPECT_FALSE(Classic().isPause);
    ASSERT_EQ(TileCount(), 3);
    EXPECT_EQ(Level(0, 0), 2);
    EXPECT_EQ(Level(1, 0), 3);
    int bornX = -1;
    int bornY = -1;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (Level(x, y) != 0 && !(y == 0 && x < 2)) bornX = x, bornY = y;
    ASSERT_GE(bornX, 0);
    EXPECT_TRUE(Level(bornX, bornY) == 1 || Level(bornX, bornY) == 2);
    EXPECT_NE(ArchiveText(), before);
    EXPECT_EQ(SavedBoard(), GridAsSaved());
    // What was saved is on disk, not only in memory.
    RestartGame();
    EXPECT_EQ(SavedBoard().size(), 3u);
    EXPECT_EQ(Level(0, 0), 2);
}

// A swipe towards a side the tiles already lean on changes nothing, in each direction.
TEST_F(ClassicTest, SwipeThatMovesNothingSpawnsAndSavesNothing) {
    for (DirType dir : {DirType::Left, DirType::Right, DirType::Up, DirType::Down}) {
        SCOPED_TRACE(Name(dir));
        ClearBoard();
        SetLane(dir, 0, {1, 2, 3, 4});
        SetLane(dir, 2, {2, 1, 0, 0});
        SetLane(dir, 3, {5, 0, 0, 0});
        Classic().SaveCubeInfo();
        const Board board = Levels();
        const std::string archive = ArchiveText();

        Classic().Merge(dir);
        EXPECT_FALSE(Classic().isPause);
        EXPECT_FALSE(Classic().isMove);
        RunFrames(kSettleFrames);

        EXPECT_EQ(Levels(), board);
        EXPECT_EQ(ArchiveText(), archive);
        ExpectTilesRestOnTheirCells();
    }
}

// Over many swipes each new tile is of level 1 or 2, on a cell that was empty, and both levels
// turn up.
TEST_F(ClassicTest, NewTilesAreTwosAndFoursOnEmptyCells) {
    std::set<int> levels;
    const DirType cycle[] = {DirType::Left, DirType::Down, DirType::Right, DirType::Up};
    int swipes = 0;
    for (int i = 0; i < 200 && swipes < 40; ++i) {
        Classic().Merge(cycle[i % 4]);
        if (!Classic().isPause) continue;  // nothing moved
        ++swipes;
        const Board moved = Levels();  // the grid right after the move, before the new tile
        RunFrames(kSettleFrames);
        int born = 0;
        for (int r = 0; r < 4; ++r) {
            for (int x = 0; x < 4; ++x) {
                if (moved[r][x] == 0 && Levels()[r][x] != 0) {
                    ++born;
                    levels.insert(Levels()[r][x]);
                }
            }
        }
        EXPECT_EQ(born, 1) << "swipe " << swipes;
        if (Over().IsShown()) break;  // a dead end: the game is over
    }
    EXPECT_GE(swipes, 10);
    EXPECT_EQ(levels, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace classictest
