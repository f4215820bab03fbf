// The classic win's "Tap to continue" at the keys: Space, Return and the arrows go on at the
// first press (a new board, the press not played on it), and the hint names the keys once the
// player uses them.
#include "engine/ui/Text.h"
#include "tests/game/classic/ClassicFixture.h"

namespace classictest {
namespace {

class ClassicVictory : public ClassicTest {
protected:
    // Two 1024s merged into 2048, and the banner run until its hint shows.
    void Win() {
        MergeToTheWin();
        ASSERT_TRUE(Over().IsShown());
        ASSERT_TRUE(Over().isWin);
        RunFrames(130);  // the banner gives way to the hint
        ASSERT_TRUE(Over().hint->ActiveInHierarchy());
    }
    std::string Hint() { return Over().hint->GetComponent<engine::ui::Text>()->GetText(); }
};

class ClassicVictoryKeys : public ClassicVictory,
                           public ::testing::WithParamInterface<engine::KeyCode> {};

TEST_P(ClassicVictoryKeys, OnePressGoesOnToANewBoard) {
    Win();
    PressKey(GetParam());
    EXPECT_FALSE(Over().IsShown());
    EXPECT_FALSE(Classic().isWin) << "the board restarted";
    RunFrames(kSettleFrames);
    EXPECT_EQ(TileCount(), 2) << "a fresh board, and the press did not move it";
}

INSTANTIATE_TEST_SUITE_P(Keys, ClassicVictoryKeys,
                         ::testing::Values(engine::KeyCode::Space, engine::KeyCode::Return,
                                           engine::KeyCode::Left, engine::KeyCode::Right,
                                           engine::KeyCode::Up, engine::KeyCode::Down));

TEST_F(ClassicVictory, TheHintSaysTapOrPressAfterTheLastInput) {
    Win();
    EXPECT_EQ(Hint(), "Tap to continue");
    PressKey(engine::KeyCode::Tab);  // a key that does not go on
    ASSERT_TRUE(Over().IsShown());
    EXPECT_EQ(Hint(), "Press a key");
    PointerDown({30.0f, 30.0f});
    EXPECT_EQ(Hint(), "Tap to continue");
}

}  // namespace
}  // namespace classictest
