// A saved board comes back only as far as a segment can hold it: inside the walls, of levels the
// visuals know, not piled on one another. What play itself saves always comes back whole.
#include <cmath>
#include <limits>

#include "app/AutoPlayer.h"
#include "game/battle/BoardRestore.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::BoardLimits;
using game::BoardRestore;
using game::CubeInfo;

// The size rule of a game without shrinking: level 1 is 0.5 across, level 11 is 1.5.
float PlainSize(int level) {
    return static_cast<float>(level) * 0.1f + 0.4f;
}

BoardRestore::Result FilterPlain(const std::vector<CubeInfo>& saved) {
    return BoardRestore::Filter(saved, BoardLimits{}, PlainSize);
}

struct OneBodyCase {
    const char* name;
    CubeInfo body;
    int kept, outside, level;
    friend void PrintTo(const OneBodyCase& c, std::ostream* os) { *os << c.name; }
};

class OneSavedBody : public ::testing::TestWithParam<OneBodyCase> {};

TEST_P(OneSavedBody, IsKeptOnlyWhereTheBoardCanHoldIt) {
    const OneBodyCase& c = GetParam();
    const BoardRestore::Result r = FilterPlain({c.body});
    EXPECT_EQ(static_cast<int>(r.kept.size()), c.kept);
    EXPECT_EQ(r.outside, c.outside);
    EXPECT_EQ(r.level, c.level);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const BoardLimits kRoom{};

INSTANTIATE_TEST_SUITE_P(
    Bodies, OneSavedBody,
    ::testing::Values(
        OneBodyCase{"MidBoard", {3, 0.5f, 2.0f}, 1, 0, 0},
        // Resting bodies press a little into what holds them.
        OneBodyCase{"OnTheBarrier", {1, 0.0f, kRoom.floor + 0.25f - 0.02f}, 1, 0, 0},
        OneBodyCase{"AgainstTheRightWall", {1, kRoom.halfWidth - 0.25f + 0.02f, 0.0f}, 1, 0, 0},
        OneBodyCase{"UnderTheTopBeam", {1, 0.0f, kRoom.top - 0.25f}, 1, 0, 0},
        OneBodyCase{"AcrossTheLeftWall", {1, -kRoom.halfWidth, 0.0f}, 0, 1, 0},
        OneBodyCase{"FarAway", {2, 1e30f, 0.0f}, 0, 1, 0},
        OneBodyCase{"BelowTheBarrier", {2, 0.0f, -5.0f}, 0, 1, 0},
        OneBodyCase{"AboveTheBoard", {2, 0.0f, 30.0f}, 0, 1, 0},
        OneBodyCase{"OutOfThePlane", {2, 0.0f, 0.0f, 2.0f}, 0, 1, 0},
        OneBodyCase{"NotANumber", {2, kNaN, 0.0f}, 0, 1, 0},
        OneBodyCase{"InfiniteTurn", {2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, kInf}, 0, 1, 0},
        OneBodyCase{"LevelZero", {0, 0.0f, 0.0f}, 0, 0, 1},
        OneBodyCase{"LevelBeyondTheVisuals", {33, 0.0f, 0.0f}, 0, 0, 1},
        OneBodyCase{"LevelOneThousand", {1000, 0.0f, 0.0f}, 0, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BoardRestore, APileOnOneSpotKeepsOneBodyAndFullBoardsStopAtWhatFits) {
    const std::vector<CubeInfo> stacked(100000, CubeInfo{2, 0.0f, 0.0f});
    const BoardRestore::Result one = FilterPlain(stacked);
    EXPECT_EQ(one.kept.size(), 1u);
    EXPECT_EQ(one.noRoom, 99999);

    // Level-1 bodies every 0.1 across the whole room: no two kept ones overlap.
    std::vector<CubeInfo> dense;
    for (float y = kRoom.floor; y <= kRoom.top; y += 0.1f)
        for (float x = -kRoom.halfWidth; x <= kRoom.halfWidth; x += 0.1f)
            dense.push_back({1, x, y});
    const BoardRestore::Result fit = FilterPlain(dense);
    for (std::size_t i = 0; i < fit.kept.size(); ++i)
        for (std::size_t j = i + 1; j < fit.kept.size(); ++j)
            ASSERT_GE(std::hypot(fit.kept[i].x - fit.kept[j].x, fit.kept[i].y - fit.kept[j].y),
                      BoardRestore::ClosestCentres(0.25f, 0.25f) - 1e-4f);
    EXPECT_GT(fit.kept.size(), 150u);  // a tight pile of them does come back
    EXPECT_EQ(fit.Dropped() + static_cast<int>(fit.kept.size()), static_cast<int>(dense.size()));
}

// Neighbours as play leaves them come back; a body on another's centre does not. Radii: a 4 is
// 0.4, a 2 is 0.3 (sum 0.7).
TEST(BoardRestore, NeighboursPressedTogetherComeBackABodyOnAnothersCentreDoesNot) {
    struct Case {
        const char* name;
        float apart;
        std::size_t kept;
    };
    for (const Case& c : {Case{"touching", 0.7f, 2}, Case{"grown by a merge", 0.7f - 0.18f, 2},
                          Case{"squeezed into a corner", 0.7f - 0.25f, 2},
                          Case{"the 2's centre on the 4's edge", 0.41f, 2},
                          Case{"the 2's centre inside the 4", 0.39f, 1},
                          Case{"halfway in", 0.35f, 1}, Case{"on its centre", 0.0f, 1}}) {
        SCOPED_TRACE(c.name);
        const BoardRestore::Result r = FilterPlain({{4, 0.0f, 0.0f}, {2, c.apart, 0.0f}});
        EXPECT_EQ(r.kept.size(), c.kept);
    }
}

TEST(BoardRestore, ALevelTheSizeRuleShrinksToNothingIsDropped) {
    // A best level of 20 on level 1 shrinks by 9: level 1 would be -0.4 across.
    const auto shrunk = [](int level) { return PlainSize(level) - 0.9f; };
    const BoardRestore::Result r = BoardRestore::Filter({{1, 0, 0}, {9, 0, 3}}, kRoom, shrunk);
    EXPECT_EQ(r.level, 1);
    ASSERT_EQ(r.kept.size(), 1u);
    EXPECT_EQ(r.kept[0].level, 9);
}

class RestoreGameTest : public BattleTest {
protected:
    std::vector<CubeInfo> Saved() { return Model().CubeDataList.value_or(std::vector<CubeInfo>{}); }
    int FreeBodies() {
        int n = 0;
        for (Cube* c : Registered())
            n += c->isOpenRigidbody ? 1 : 0;
        return n;
    }
};

class PlayedBoard : public RestoreGameTest, public ::testing::WithParamInterface<GameType> {};

TEST_P(PlayedBoard, ComesBackWhole) {
    StartMode(GetParam());
    engine::CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
    Settle(120.0f);
    // Two minutes of play, and on until the board holds more than ten bodies (merges may keep
    // it smaller for a while).
    ASSERT_TRUE(RunUntil([&] { return Saved().size() > 10u; }, 240.0f));
    const std::vector<CubeInfo> saved = Saved();
    // The board the last release saved, checked as the next start will check it.
    const BoardRestore::Result again =
        BoardRestore::Filter(saved, Battle().board, [&](int l) { return Battle().GetSize(l); });
    EXPECT_EQ(again.Dropped(), 0) << again.outside << " outside, " << again.level << " level, "
                                  << again.noRoom << " no room";

    RestartGame();
    StartMode(GetParam());
    EXPECT_FALSE(log.Contains("存档棋盘恢复时丢弃了"));
    EXPECT_EQ(FreeBodies(), static_cast<int>(saved.size()));
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayedBoard,
                         ::testing::Values(GameType::Ball, GameType::Cube, GameType::CubeSZ),
                         [](const auto& p) { return std::string(app::ModeName(p.param)); });

TEST_F(RestoreGameTest, ADamagedBoardDropsWhatDoesNotFitOnceAndPlaysOn) {
    StartMode(GameType::Cube);
    std::vector<CubeInfo> board{{3, -1.5f, -2.0f},
                                {4, 1.0f, -1.8f},
                                {2, 1e30f, 0.0f},
                                {1000, 0.0f, 0.0f},
                                {5, 0.0f, 3.0f, 7.0f}};
    for (int i = 0; i < 3000; ++i)
        board.push_back({2, 0.3f, 1.0f});
    Data().SaveCubeInfo(board);

    RestartGame();
    StartMode(GameType::Cube);
    EXPECT_EQ(log.Count("存档棋盘恢复时丢弃了3002个方块（超出边界2，等级无效1，没有空间2999）"), 1);
    EXPECT_EQ(FreeBodies(), 3);
    EXPECT_EQ(Saved().size(), 3u);  // saved at once without what was dropped
    ASSERT_NE(Battle().cube.Get(), nullptr);
    Drop();
    Settle(3.0f);
    for (Cube* c : Registered()) {
        const Vector3 p = c->GetTransform().Position();
        EXPECT_LT(std::fabs(p.x), Board::kInnerHalfWidth);
        EXPECT_GT(p.y, Board::kBarrierY);
    }

    log.Clear();
    RestartGame();
    StartMode(GameType::Cube);
    EXPECT_FALSE(log.Contains("存档棋盘恢复时丢弃了"));
}

}  // namespace
}  // namespace battletest
