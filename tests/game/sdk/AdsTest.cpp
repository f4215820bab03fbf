// The ads facade against the real library: readiness, keyed opens answered from the library's
// thread, native adverts, and the game-over panel's advert button.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/sdk/QoAds.h"
#include "game/ui/OverPanel.h"
#include "tests/game/sdk/VexoFixture.h"

namespace {

using vexo::QoAds;
using Lines = std::vector<std::string>;

// Drives the ads facade and compares what it did with the library's journal, where each call is
// one line of entry point name and arguments split by tabs. The control object plays the library's
// side: it sets readiness, adds native adverts and reports results and closes by key. Reading the
// journal also empties it, so an expectation covers just the calls since the last read. Callbacks
// run during Settle(), not at the moment of the report, so a test settles before it looks at what
// they recorded.
class AdsTest : public sdktest::VexoTest {};

TEST_F(AdsTest, ReadinessIsTheLibrarysAnswerForThePlacementAndType) {
    EXPECT_FALSE(QoAds::isAdReady("qbvm_yxxf"));
    control.setAdReady("qbvm_yxxf", nullptr, 1);
    control.setAdReady("qbvm_hdjb", "reward", 1);
    EXPECT_TRUE(QoAds::isAdReady("qbvm_yxxf"));
    // Readiness was set for the type "reward" only, so the question without a type is still
    // answered no.
    EXPECT_FALSE(QoAds::isAdReady("qbvm_hdjb"));
    EXPECT_TRUE(QoAds::isAdReady("qbvm_hdjb", "reward"));
    EXPECT_FALSE(QoAds::isAdReady("qbvm_hdjb", "banner"));
    // Five questions give five lines: the facade asks the library each time and keeps no answer.
    // Giving a type selects isAdReady2.
    EXPECT_EQ(control.Journal(),
              (Lines{"Vexo_Ads_isAdReady\tqbvm_yxxf", "Vexo_Ads_isAdReady\tqbvm_yxxf",
                     "Vexo_Ads_isAdReady\tqbvm_hdjb", "Vexo_Ads_isAdReady2\tqbvm_hdjb\treward",
                     "Vexo_Ads_isAdReady2\tqbvm_hdjb\tbanner"}));
}

TEST_F(AdsTest, PlainCallsReachTheirEntryPoints) {
    QoAds::openAd("qbvm_zpcj");
    QoAds::closeAd("qbvm_zpcj");
    QoAds::closeAllBannerAd();
    QoAds::loadNativeAdData("feed", 3);
    EXPECT_EQ(control.Journal(),
              (Lines{"Vexo_Ads_openAd\tqbvm_zpcj", "Vexo_Ads_closeAd\tqbvm_zpcj",
                     "Vexo_Ads_closeAllBannerAd", "Vexo_Ads_loadNativeAdData\tfeed\t3"}));
}

TEST_F(AdsTest, AKeyedOpenIsAnsweredNotSuccessfulOnTheMainThread) {
    std::vector<bool> results;
    std::thread::id answeredOn;
    // The callback holds references to locals of this test, so it has to run in the Settle()
    // below, before they go out of scope.
    QoAds::openAd("qbvm_yxxf", [&](bool ok) {
        results.push_back(ok);
        answeredOn = std::this_thread::get_id();
    });
    // The last field is the key. Both "result" and "close" are named here although only a result
    // callback was given.
    EXPECT_EQ(control.Journal(), (Lines{"Vexo_Ads_openAd_with_key\tqbvm_yxxf\tresult\tclose\t1"}));
    EXPECT_TRUE(results.empty()) << "the answer comes later, from the library's thread";
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // The report comes from another thread, so equal ids show that the answer was handed over to
    // the thread that called Settle().
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(AdsTest, KeysCountFromOneAndAnswersMatchTheirKeyInAnyOrder) {
    // Without automatic answers the library reports nothing by itself, which leaves the order of
    // the reports to this test.
    control.setAutomaticAnswers(0);
    std::vector<std::string> heard;
    QoAds::openAd(
        "a", [&](bool ok) { heard.push_back(std::string("a result ") + (ok ? "yes" : "no")); },
        [&](bool reward) { heard.push_back(std::string("a close ") + (reward ? "yes" : "no")); });
    QoAds::openAd(
        "b", [&](bool ok) { heard.push_back(std::string("b result ") + (ok ? "yes" : "no")); },
        [&](bool reward) { heard.push_back(std::string("b close ") + (reward ? "yes" : "no")); });
    EXPECT_EQ(control.Journal(), (Lines{"Vexo_Ads_openAd_with_key\ta\tresult\tclose\t1",
                                        "Vexo_Ads_openAd_with_key\tb\tresult\tclose\t2"}));
    // Key 2 belongs to the second open, so "b" is answered first while "a" is still waiting.
    control.reportOpenAdResult(2, 1);
    control.reportAdClose(2, 0);
    control.reportOpenAdResult(1, 0);
    Settle();
    // Callbacks run in the order of the reports, not of the opens, and the flag of 1 or 0 arrives
    // as true or false.
    EXPECT_EQ(heard, (std::vector<std::string>{"b result yes", "b close no", "a result no"}));
    // The close entry of "a" waits for its own report, however late.
    RunFrames(10);
    control.reportAdClose(1, 1);
    Settle();
    EXPECT_EQ(heard.back(), "a close yes");
}

TEST_F(AdsTest, RepeatedAndUnmatchedReportsAreIgnored) {
    control.setAutomaticAnswers(0);
    int results = 0;
    QoAds::openAd("qbvm_hdjb", [&](bool) { ++results; });  // no close callback: no close entry
    // The first report uses up the result entry of key 1. The second finds it gone, and key 7 was
    // not handed out, so the counter stays at 1.
    control.reportOpenAdResult(1, 1);
    control.reportOpenAdResult(1, 1);
    control.reportAdClose(1, 1);
    control.reportOpenAdResult(7, 1);
    Settle();
    EXPECT_EQ(results, 1);
    // Reports that match no entry are dropped without a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsTest, AnOpenWithoutCallbacksStillUsesTheKeyedEntryPoint) {
    // Passing null callbacks still selects the overload with callbacks, while openAd with the
    // placement alone goes to Vexo_Ads_openAd.
    QoAds::openAd("qbvm_zpcj", nullptr, nullptr);
    EXPECT_EQ(control.Journal(), (Lines{"Vexo_Ads_openAd_with_key\tqbvm_zpcj\tresult\tclose\t1"}));
    Settle();  // its answer finds nothing to run
}

TEST_F(AdsTest, NativeAdvertsComeFromTheLibraryWithTheirValues) {
    EXPECT_EQ(QoAds::fetchNativeAdData("feed"), nullptr) << "-1 from the library is none";
    control.addNativeAd("feed", "Merge more", "Bigger numbers", "https://ads.example/i.png",
                        "https://ads.example/m.png", nullptr);
    control.flush();
    EXPECT_EQ(QoAds::getLoadedNativeAdDataCount("feed"), 1);
    EXPECT_EQ(QoAds::getLoadedNativeAdDataCount("other"), 0);
    // Fetching takes the advert out of its slot: the count for "feed" goes from 1 to 0.
    const auto ad = QoAds::fetchNativeAdData("feed");
    ASSERT_NE(ad, nullptr) << "the first advert has id 0, which is an advert";
    EXPECT_EQ(QoAds::getLoadedNativeAdDataCount("feed"), 0);
    EXPECT_EQ(ad->getTitle(), "Merge more");
    EXPECT_EQ(ad->getDesc(), "Bigger numbers");
    EXPECT_EQ(ad->getIconUrl(), "https://ads.example/i.png");
    EXPECT_EQ(ad->getImgUrl(), "https://ads.example/m.png");
    EXPECT_EQ(ad->getLogoUrl(), "") << "no value for the key";
    // Throws away the lines of the fetch and the getters, so the next read holds just the four
    // calls that follow.
    control.Journal();
    ad->onExposured();
    ad->onClicked();
    ad->destroy();
    EXPECT_EQ(ad->getTitle(), "") << "the library forgot it; the id is still passed";
    EXPECT_EQ(control.Journal(),
              (Lines{"Vexo_Ads_nativeAdDataOnExposured\t0\tzarvo",
                     "Vexo_Ads_nativeAdDataOnClicked\t0\tzarvo", "Vexo_Ads_destroyNativeAdData\t0",
                     "Vexo_Ads_getNativeAdDataValue\t0\ttitle\t256"}));
}

TEST_F(AdsTest, ALongValueIsCutToTheBufferAtACharacterBoundary) {
    std::string title;
    for (int i = 0; i < 100; ++i)
        title += "合";  // three bytes each
    // The title is 300 bytes against a buffer of 256. One byte goes to the terminator and 255
    // remain, which is 85 times 3, so the cut falls between two characters.
    control.addNativeAd("feed", title.c_str(), nullptr, nullptr, nullptr, nullptr);
    control.flush();
    const auto ad = QoAds::fetchNativeAdData("feed");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getTitle(), title.substr(0, 255));  // 85 whole characters, 255 bytes
}

// The game-over panel's continue button follows the placement's readiness.
TEST_F(AdsTest, TheGameOverAdvertButtonFollowsReadiness) {
    auto& go = engine::CreateGameObject("OverPanel");
    auto& panel = go.AddComponent<game::OverPanel>();
    auto& button = engine::CreateGameObject("adBtn").AddComponent<engine::ui::Button>();
    panel.adBtn = &button;
    panel.UpdateADBtn();
    EXPECT_FALSE(button.Interactable());
    control.setAdReady("qbvm_yxxf", nullptr, 1);
    // The call by name has to find the method and run it: the button changes only because the
    // panel asks the library again.
    EXPECT_TRUE(panel.CallMethod("UpdateADBtn")) << "a layout binds it by name";
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(control.Journal(),
              (Lines{"Vexo_Ads_isAdReady\tqbvm_yxxf", "Vexo_Ads_isAdReady\tqbvm_yxxf"}));
}

}  // namespace
