// The analytics facade against the real library: each operation reaches its entry point with its
// arguments in order, attribute events go through a native map of their own, and the desktop
// library keeps the events in a local log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/sdk/QoAnalytics.h"
#include "tests/game/sdk/VexoFixture.h"

namespace {

using vexo::QoAnalytics;
using Lines = std::vector<std::string>;

// Calls the analytics facade and compares the library's journal with the exact lines expected,
// name first and then the arguments split by tabs. Plain operations make one line each. Events
// with attributes make a series of lines, because the facade builds a native map, fills it, sends
// it and frees it again. The last test looks at the file the library writes instead of the
// journal.
class AnalyticsTest : public sdktest::VexoTest {};

TEST_F(AnalyticsTest, EveryOperationReachesItsEntryPointWithItsArguments) {
    // One facade call with the single journal line it must cause. The call is stored as a function
    // so that the table can mix signatures.
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // Overloads are told apart by the name they reach: one argument to profileSignIn gives
    // profileSignIn, two give profileSignIn2. Whole doubles are written without a fraction, so 2.0
    // appears as 2 and 100.0 as 100.
    const std::vector<Case> cases = {
        {[] { QoAnalytics::profileSignIn("u-1"); }, "Vexo_Analytics_profileSignIn\tu-1"},
        {[] { QoAnalytics::profileSignIn("steam", "u-2"); },
         "Vexo_Analytics_profileSignIn2\tsteam\tu-2"},
        {[] { QoAnalytics::profileSignOff(); }, "Vexo_Analytics_profileSignOff"},
        {[] { QoAnalytics::setPlayerLevel(17); }, "Vexo_Analytics_setPlayerLevel\t17"},
        {[] { QoAnalytics::pay(6, 60.5, "card"); }, "Vexo_Analytics_pay\t6\t60.5\tcard"},
        {[] { QoAnalytics::pay(30, "skin", 2, 12.25, "card"); },
         "Vexo_Analytics_pay2\t30\tskin\t2\t12.25\tcard"},
        {[] { QoAnalytics::buy("smoke", 3, 0.5); }, "Vexo_Analytics_buy\tsmoke\t3\t0.5"},
        {[] { QoAnalytics::use("heavy", 1, 2.0); }, "Vexo_Analytics_use\theavy\t1\t2"},
        {[] { QoAnalytics::bonus(100.0, 4); }, "Vexo_Analytics_bonus\t100\t4"},
        {[] { QoAnalytics::bonus("smoke", 2, 1.5, 5); }, "Vexo_Analytics_bonus2\tsmoke\t2\t1.5\t5"},
        {[] { QoAnalytics::startLevel("3"); }, "Vexo_Analytics_startLevel\t3"},
        {[] { QoAnalytics::finishLevel("3", "2048"); }, "Vexo_Analytics_finishLevel\t3\t2048"},
        {[] { QoAnalytics::failLevel("4", "512"); }, "Vexo_Analytics_failLevel\t4\t512"},
        {[] { QoAnalytics::eventNum("dial_spin"); }, "Vexo_Analytics_event\tdial_spin"},
        {[] { QoAnalytics::eventNum("shop", "open"); }, "Vexo_Analytics_event2\tshop\topen"},
        {[] { QoAnalytics::eventNum("名字", "合并"); }, "Vexo_Analytics_event2\t名字\t合并"},
    };
    for (const Case& c : cases) {
        c.call();
        // Reading empties the journal, so each comparison sees one call and an extra line would
        // fail it.
        EXPECT_EQ(control.Journal(), Lines{c.line});
    }
}

TEST_F(AnalyticsTest, AttributeEventsSendTheirOwnMapAndFreeIt) {
    QoAnalytics::eventNum("merge", {{"level", "11"}, {"mode", "cube"}});
    QoAnalytics::eventValue("round", {{"score", "96"}}, 42);
    // The order matters: the values go in before the event is sent, and the cleanup comes after
    // it, while the event line still lists the map's content. The second event gets a new map,
    // map#2.
    EXPECT_EQ(
        control.Journal(),
        (Lines{"vexo_cmap_init_str_str\tmap#1", "vexo_cmap_setValue_str_str\tmap#1\tlevel\t11",
               "vexo_cmap_setValue_str_str\tmap#1\tmode\tcube",
               "Vexo_Analytics_event3\tmerge\tmap#1\tlevel=11\tmode=cube",
               "vexo_cmap_cleanup\tmap#1", "vexo_cmap_init_str_str\tmap#2",
               "vexo_cmap_setValue_str_str\tmap#2\tscore\t96",
               "Vexo_Analytics_event4\tround\tmap#2\t42\tscore=96", "vexo_cmap_cleanup\tmap#2"}));
    // Counts maps made but not yet freed, so a missed cleanup would show here.
    EXPECT_EQ(control.liveMapCount(), 0);
}

TEST_F(AnalyticsTest, AnEmptyAttributeMapIsStillMadeSentAndFreed) {
    // Naming the type selects the attribute overload rather than the one taking two strings.
    QoAnalytics::eventNum("empty", QoAnalytics::Attributes{});
    EXPECT_EQ(control.Journal(),
              (Lines{"vexo_cmap_init_str_str\tmap#1", "Vexo_Analytics_event3\tempty\tmap#1",
                     "vexo_cmap_cleanup\tmap#1"}));
    EXPECT_EQ(control.liveMapCount(), 0);
}

TEST_F(AnalyticsTest, TheDesktopLibraryKeepsEventsInALocalLog) {
    QoAnalytics::startLevel("1");
    QoAnalytics::eventNum("merge", {{"level", "5"}});
    // The file is read right afterwards, so the events have to be flushed to it first.
    control.flush();
    const auto text = engine::ReadWholeFile(DataDir() / "vexo" / "analytics.log");
    ASSERT_TRUE(text);
    // The leading tab allows for a field before the name. The closing line break shows that no
    // further argument follows.
    EXPECT_NE(text->find("\tVexo_Analytics_startLevel\t1\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("\tVexo_Analytics_event3\tmerge\tmap#1\tlevel=5\n"), std::string::npos);
}

}  // namespace
