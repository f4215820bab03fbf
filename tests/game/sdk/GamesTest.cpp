// The platform services facade against the real library: insets through pointers, listener
// slots that are one-shot or kept, texts through buffers, the user id, and promotion entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/sdk/QoGames.h"
#include "tests/game/sdk/VexoFixture.h"

namespace {

using vexo::QoGames;
using Lines = std::vector<std::string>;

// Each test calls QoGames on the game's side and uses the fixture's control to play the platform's
// side or to read which calls arrived. Reports from the library do not run a callback on the spot:
// Settle lets the library thread finish and then runs one frame, so expectations on callbacks come
// after it. Reading the journal also empties it, so each check covers just the calls since the
// previous read.
class GamesTest : public sdktest::VexoTest {};

TEST_F(GamesTest, SafeInsetsAreZeroUntilTheLibraryWritesThemThenInOrder) {
    const vexo::Rect none = QoGames::getSafeInsets();
    EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0.0f);
    // Four different values make a swapped pair of sides show up.
    control.setSafeInsets(1.5f, 44.0f, 2.5f, 34.0f);
    const vexo::Rect r = QoGames::getSafeInsets();
    EXPECT_EQ(r.left, 1.5f);
    EXPECT_EQ(r.top, 44.0f);
    EXPECT_EQ(r.right, 2.5f);
    EXPECT_EQ(r.bottom, 34.0f);
}

TEST_F(GamesTest, TheSplashListenerRunsOncePerRegistration) {
    int finished = 0;
    QoGames::onSplashScreenFinish([&] { ++finished; });
    Settle();  // the desktop has no splash: the library reports the end at once
    EXPECT_EQ(finished, 1);
    // The slot was emptied by the first report, so this second one finds nothing to call.
    control.raiseEvent("splashScreenFinish");
    Settle();
    EXPECT_EQ(finished, 1);
    // The new listener adds 10 rather than 1, so 1 + 10 = 11 proves that it ran once and the old
    // one did not run again.
    QoGames::onSplashScreenFinish([&] { finished += 10; });
    Settle();
    EXPECT_EQ(finished, 11);
}

TEST_F(GamesTest, KeptListenersRunOnEveryReportUntilReplaced) {
    std::vector<std::string> heard;
    QoGames::setOnBecameForegroundListener([&] { heard.push_back("fg"); });
    QoGames::setOnBecameBackgroundListener([&] { heard.push_back("bg"); });
    QoGames::setOnAwakenListener([&] { heard.push_back("awake"); });
    QoGames::onPauseMusic([&] { heard.push_back("pause"); });
    QoGames::onResumeMusic([&] { heard.push_back("resume"); });
    // The foreground event is raised twice to show that its listener stays registered. One Settle
    // delivers all six reports in the order they were raised.
    for (const char* e : {"becameForeground", "becameBackground", "becameForeground", "awaken",
                          "pauseMusic", "resumeMusic"})
        control.raiseEvent(e);
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"fg", "bg", "fg", "awake", "pause", "resume"}));
    QoGames::setOnBecameForegroundListener([&] { heard.push_back("fg2"); });
    control.raiseEvent("becameForeground");
    Settle();
    EXPECT_EQ(heard.back(), "fg2");
    // Six earlier entries plus one make 7; had the replaced listener run as well, there would be
    // 8.
    EXPECT_EQ(heard.size(), 7u);
}

TEST_F(GamesTest, ASecondExitDialogReplacesThePendingCallback) {
    // With automatic answers off, both dialogs stay open until the test answers them.
    control.setAutomaticAnswers(0);
    std::vector<std::string> answers;
    QoGames::openExitGame([&](bool yes) { answers.push_back(yes ? "old yes" : "old no"); });
    QoGames::openExitGame([&](bool yes) { answers.push_back(yes ? "new yes" : "new no"); });
    control.answerExitGame(1);
    // The first answer used up the single pending callback, so this one reaches nobody and no "no"
    // is recorded.
    control.answerExitGame(0);
    Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"new yes"}));
}

TEST_F(GamesTest, WithoutADialogTheExitIsNotConfirmed) {
    EXPECT_FALSE(QoGames::isExitGame());
    std::vector<bool> answers;
    QoGames::openExitGame([&](bool yes) { answers.push_back(yes); });
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(GamesTest, DeviceCallsReachTheLibrary) {
    QoGames::showToast("Saved");
    EXPECT_FALSE(QoGames::hasVibrator());
    QoGames::vibrate(40, 128);
    QoGames::cancelVibrate();
    // A journal line is the entry point's name followed by its arguments, separated by tabs; a
    // call without arguments is the bare name.
    EXPECT_EQ(control.Journal(),
              (Lines{"Vexo_Games_showToast\tSaved", "Vexo_Games_hasVibrator",
                     "Vexo_Games_vibrate\t40\t128", "Vexo_Games_cancelVibrate"}));
}

TEST_F(GamesTest, BadWordsAreFoundAsWholeWords) {
    struct Case {
        const char* text;
        bool bad;
    };
    // Case is ignored and a plural counts, but a bad word inside a longer harmless one does not.
    // Words next to Chinese text are still found, and empty text is not bad.
    for (const Case& c : std::vector<Case>{{"Shit happens", true},
                                           {"two BITCHES", true},
                                           {"Scunthorpe", false},
                                           {"shitake mushrooms", false},
                                           {"合并 fuck", true},
                                           {"", false},
                                           {"good game", false}}) {
        EXPECT_EQ(QoGames::isBadWord(c.text), c.bad) << c.text;
    }
}

TEST_F(GamesTest, TheUserIdIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = QoGames::getUserId();
    ASSERT_EQ(id.size(), 36u) << id;
    // This is the version digit of a UUID in text form: 8 + 1 + 4 + 1 characters come before it,
    // which puts it at index 14.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(QoGames::getUserId(), id);
    const auto stored = engine::ReadWholeFile(DataDir() / "vexo" / "user-id");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, id + "\n");
    // A new start of the game (the library loaded afresh) reads the same id back.
    control.Close();
    // The control had to close first. Library handles are counted, so one still open would keep
    // the library and its remembered id in memory, and the file would not be read again.
    vexo::VexoLibrary::Unload();
    EXPECT_EQ(QoGames::getUserId(), id);
}

TEST_F(GamesTest, PromotionEntriesNeedAPositiveId) {
    EXPECT_EQ(QoGames::fetchPromoteAppData("home"), nullptr) << "0: none";
    control.addPromoteApp(-3, "home", "Negative", "", "");
    EXPECT_EQ(QoGames::fetchPromoteAppData("home"), nullptr) << "negative: none";
    control.addPromoteApp(7, "end", "Drop Lab", "More drops", "https://promo.example/d.png");
    const auto entry = QoGames::fetchPromoteAppData("end");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getTitle(), "Drop Lab");
    EXPECT_EQ(entry->getDesc(), "More drops");
    EXPECT_EQ(entry->getPosition(), "end");
    EXPECT_EQ(entry->getIconUrl(), "https://promo.example/d.png");
    EXPECT_TRUE(entry->open());
    // The calls made by the checks above are thrown away, so the next read shows what a single
    // getter does.
    control.Journal();
    entry->getTitle();
    // The entry passes on its id, 7, and asks the library again on each call instead of returning
    // a title it stored.
    EXPECT_EQ(control.Journal(), Lines{"Vexo_Games_getPromoteAppTitle\t7\t256"});
}

}  // namespace
