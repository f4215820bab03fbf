// The activity bridge in both columns: on the desktop (no host activity) and with a recording
// host installed in its place, which shows which method each operation calls with which
// arguments, and what the host's answers, sent as messages to the helper object, do.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/HostActivity.h"
#include "engine/core/Messages.h"
#include "game/data/GameData.h"
#include "game/platform/android/AdControl.h"
#include "game/platform/android/AndroidControl.h"
#include "game/platform/android/AndroidHelper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"

namespace {

using Args = engine::HostActivity::Arguments;

// wantsBool records which of the host's two entry points was used, so comparing whole calls also
// checks that. The rows further down leave it out and so expect Call, not CallBool.
struct HostCall {
    std::string method;
    Args args;
    bool wantsBool = false;
    friend bool operator==(const HostCall&, const HostCall&) = default;
};

// Lets the test library print a readable call when a comparison fails. An argument is taken to be
// a string or a bool; for another alternative std::get would throw.
std::ostream& operator<<(std::ostream& out, const HostCall& c) {
    out << c.method << "(";
    for (const auto& a : c.args) {
        if (const auto* s = std::get_if<std::string>(&a))
            out << '"' << *s << "\" ";
        else
            out << (std::get<bool>(a) ? "true " : "false ");
    }
    return out << ")";
}

// Stands in for the phone's activity: records every call and answers as told.
class RecordingHost : public engine::HostActivity {
public:
    explicit RecordingHost(std::vector<HostCall>& calls) : m_calls(calls) {}
    bool answer = false;
    bool fails = false;

    void Call(const std::string& method, const Args& args) override {
        // Recorded before the throw, so a failing call is still seen in calls.
        m_calls.push_back({method, args, false});
        if (fails) throw std::runtime_error("no method " + method);
    }
    bool CallBool(const std::string& method, const Args& args) override {
        m_calls.push_back({method, args, true});
        if (fails) throw std::runtime_error("no method " + method);
        return answer;
    }

private:
    std::vector<HostCall>& m_calls;
};

// Which of a call's callbacks ran, in order.
struct Probe {
    std::vector<std::string> ran;
    game::AndroidControl::Callback Note(std::string name) {
        // The name is copied but the Probe is captured by pointer, so it must outlive the moment
        // the callback runs.
        return [this, name] { ran.push_back(name); };
    }
};

class ActivityBridgeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::AndroidControl::Depose();  // fresh, empty slots
        game::AdControl::Depose();
    }
    void TearDown() override {
        // Done before the fixture's members go away, because the host holds a reference to calls.
        // It also keeps this host from reaching the next test.
        engine::HostActivity::Install(nullptr);
        EngineTest::TearDown();
    }
    RecordingHost& InstallHost() {
        auto host = std::make_unique<RecordingHost>(calls);
        RecordingHost& ref = *host;
        engine::HostActivity::Install(std::move(host));
        return ref;
    }
    static game::AndroidControl& Android() { return game::AndroidControl::Instance(); }
    static game::AdControl& Ads() { return game::AdControl::Instance(); }

    std::vector<HostCall> calls;
};

// One operation with its expected outcome in both settings: the call the host must receive, and
// the callbacks that run straight away when there is no host.
struct Row {
    const char* name;
    std::function<void(Probe&)> call;
    HostCall onAndroid;
    std::vector<std::string> ranOffAndroid;  // what answers at once on the desktop
};

std::vector<Row> Rows() {
    using game::AndroidControl;
    // The object is looked up when a row runs, not when the table is built, so rows hold no
    // pointer to an object that Depose may have dropped.
    auto A = [] { return &AndroidControl::Instance(); };
    auto Ad = [] { return &game::AdControl::Instance(); };
    // Rows that pass in a method name, such as f or begin, expect it forwarded; others, such as
    // quit or showRwAd, have it fixed in the class. A row with an empty last list has no answer on
    // the desktop: a lone ready callback stays silent there, while ready paired with noAd runs at
    // once. Asking for a cached advert expects Call rather than CallBool, because its answer comes
    // later as a message.
    return {
        {"func with close",
         [=](Probe& p) {
             A()->CallAndroidFunc("f", "p", p.Note("complete"), p.Note("close"), p.Note("error"));
         },
         {"f", {std::string("p")}},
         {"complete"}},
        {"func with close, empty para",
         [=](Probe& p) {
             // An empty parameter is left out of the argument list altogether: the host gets f()
             // and not f("").
             A()->CallAndroidFunc("f", "", p.Note("complete"), p.Note("close"), p.Note("error"));
         },
         {"f", {}},
         {"complete"}},
        {"func",
         [=](Probe& p) { A()->CallAndroidFunc("f", "p", p.Note("complete"), p.Note("error")); },
         {"f", {std::string("p")}},
         {"complete"}},
        {"get message",
         [=](Probe& p) { A()->CallGetMessage("f", "p", p.Note("found"), p.Note("none")); },
         {"f", {std::string("p")}},
         {"found"}},
        {"func with ready",
         [=](Probe& p) { A()->CallAndroidFunc("f", "p", p.Note("ready")); },
         {"f", {std::string("p")}},
         {}},
        {"func ready or none",
         [=](Probe& p) { A()->CallAndroidFunc("f", p.Note("ready"), p.Note("noAd")); },
         {"f", {}},
         {"ready"}},
        {"start mission",
         [=](Probe&) { A()->CallAndroidStartMissionFunc("begin", "lv3"); },
         {"begin", {std::string("lv3")}},
         {}},
        {"end mission",
         [=](Probe&) { A()->CallAndroidEndMissionFunc("end", "lv3", true, "none"); },
         {"end", {std::string("lv3"), true, std::string("none")}},
         {}},
        {"use tools",
         [=](Probe&) { A()->CallAndroidUseToolsFunc("tool", "smoke"); },
         {"tool", {std::string("smoke")}},
         {}},
        {"skip market",
         [=](Probe&) { A()->CallAndroidSkipMarketFunc("market"); },
         {"market", {}},
         {}},
        {"level statistics",
         [=](Probe&) { A()->CallAndroidLevelStatisticsFunc("ball", "4"); },
         {"levelStatistics", {std::string("ball"), std::string("4")}},
         {}},
        {"event statistics",
         [=](Probe&) { A()->CallAndroidEventStatisticsFunc("merge", "9"); },
         {"eventStatistics", {std::string("merge"), std::string("9")}},
         {}},
        {"extra params",
         [=](Probe&) { A()->SetExcString("home"); },
         {"GetExtraParams", {std::string("home")}},
         {}},
        {"quit", [=](Probe&) { A()->CallQuitFunc(); }, {"quit", {}}, {}},
        {"interstitial, short",
         [=](Probe& p) { Ad()->ShowIntAd("i1", p.Note("complete"), p.Note("error")); },
         {"showIntAd", {std::string("i1")}},
         {"complete"}},
        {"interstitial",
         [=](Probe& p) {
             Ad()->ShowInterstitial("i2", p.Note("complete"), p.Note("close"), p.Note("error"));
         },
         {"showInterstitial", {std::string("i2")}},
         {"complete"}},
        {"rewarded video",
         [=](Probe& p) {
             Ad()->ShowRwAd("qbvm_yxxf", p.Note("complete"), p.Note("close"), p.Note("error"));
         },
         {"showRwAd", {std::string("qbvm_yxxf")}},
         {"complete"}},
        {"splash advert",
         [=](Probe& p) { Ad()->ShowSplashAd("s1", p.Note("complete"), p.Note("error")); },
         {"showSplashAd", {std::string("s1")}},
         {"complete"}},
        {"splash", [=](Probe&) { Ad()->ShowSplash(); }, {"showSplash", {}}, {}},
        {"banner", [=](Probe&) { Ad()->ShowBanner(); }, {"showBanner", {}}, {}},
        {"server message",
         [=](Probe& p) { Ad()->GetServerMessage("home", p.Note("found"), p.Note("none")); },
         {"GetExtraParams", {std::string("home")}},
         {"found"}},
        {"cached advert",
         [=](Probe& p) { Ad()->IsCacheAd(p.Note("ready"), p.Note("noAd")); },
         {"isCacheAd", {}},
         {"ready"}},
    };
}

TEST_F(ActivityBridgeTest, OnAndroidEachOperationCallsItsMethodAndWaitsForTheAnswer) {
    InstallHost();
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        calls.clear();
        Probe probe;
        row.call(probe);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], row.onAndroid);
        EXPECT_TRUE(probe.ran.empty());
    }
}

TEST_F(ActivityBridgeTest, OffAndroidNothingIsCalledAndSomeAnswerAtOnce) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        log.Clear();
        Probe probe;
        row.call(probe);
        EXPECT_EQ(probe.ran, row.ranOffAndroid);
        // Completions off Android go through the success answer, which logs.
        EXPECT_EQ(log.Contains("AndroidControl call succ"),
                  row.ranOffAndroid == std::vector<std::string>{"complete"} ||
                      row.ranOffAndroid == std::vector<std::string>{"found"});
    }
}

TEST_F(ActivityBridgeTest, RewardedVideoQueryAsksTheHostOnlyOnAndroid) {
    for (const bool before : {true, false}) {
        bool isAD = before;
        Android().IsHasRewardVideo(isAD);
        EXPECT_EQ(isAD, before);
    }
    RecordingHost& host = InstallHost();
    for (const bool answer : {false, true}) {
        host.answer = answer;
        // Starts as the opposite of the answer, so a match proves that the query wrote it.
        bool isAD = !answer;
        Android().IsHasRewardVideo(isAD);
        EXPECT_EQ(isAD, answer);
    }
    EXPECT_EQ(calls.back(), (HostCall{"hasRewardVideo", {}, true}));
}

TEST_F(ActivityBridgeTest, OffAndroidARewardedVideoCompletesAndLeavesCloseAndFailurePending) {
    Probe probe;
    Ads().ShowRwAd("qbvm_hdjb", probe.Note("complete"), probe.Note("close"), probe.Note("error"));
    EXPECT_EQ(probe.ran, std::vector<std::string>{"complete"});
    // The slot that ran is emptied, while the others stay filled until an answer arrives or a
    // later call replaces them.
    EXPECT_FALSE(Android().AdCompleteCallback);
    EXPECT_TRUE(Android().AdCloseCallback);
    EXPECT_TRUE(Android().AdErrorCallback);
}

void Send(const char* operation, const std::string& argument = {}) {
    // A message that finds no helper object or operation fails the check, so a mistyped name can't
    // pass as an answer that did nothing. The tests that use this boot the game first so that the
    // helper is there.
    EXPECT_TRUE(
        engine::Messages::SendToObject(game::AndroidHelper::kObjectName, operation, argument));
}

class HostAnswersTest : public ActivityBridgeTest {
protected:
    void SetUp() override {
        ActivityBridgeTest::SetUp();
        // Booting asks the host whether it has a rewarded video. Installing the host afterwards
        // keeps that query out of calls, so calls starts empty.
        ASSERT_TRUE(testsupport::BootGame(Engine()));
        InstallHost();
    }
};

TEST_F(HostAnswersTest, EachAnswerRunsItsCallbackOnceAndEmptiesTheSlot) {
    struct Case {
        const char* message;
        const char* runs;
        const char* logs;
    };
    const Case cases[] = {
        {"AdCompleteCallback", "complete", "AndroidControl call succ"},
        {"AdCloseCallback", "close", nullptr},
        {"AdErrorCallback", "error", "AndroidControl call Fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Probe probe;
        // Each pass fills all three slots anew, which also replaces callbacks left over from the
        // previous pass, whose Probe is gone.
        Ads().ShowRwAd("qbvm_zpcj", probe.Note("complete"), probe.Note("close"),
                       probe.Note("error"));
        log.Clear();
        Send(c.message, "ignored");
        Send(c.message);  // the slot is empty now: nothing runs twice
        EXPECT_EQ(probe.ran, std::vector<std::string>{c.runs});
        if (c.logs) {
            // Two lines for one run of the callback: the message is logged whether or not the slot
            // holds anything.
            EXPECT_EQ(log.Count(c.logs), 2);
        }
    }
}

TEST_F(HostAnswersTest, SkipOnlyLogsAndReadyAndNoAdvertAnswerTheCacheQuery) {
    Probe probe;
    Ads().ShowRwAd("qbvm_yxxf", probe.Note("complete"), probe.Note("close"), probe.Note("error"));
    // Skipping runs no callback, not even error, although it logs the same failure line.
    Send("AdSkipCallback");
    EXPECT_TRUE(log.Contains("AndroidControl call Fail"));
    EXPECT_TRUE(probe.ran.empty());

    Probe cache;
    Ads().IsCacheAd(cache.Note("ready"), cache.Note("noAd"));
    Send("AdReadyCallback");
    Send("AdReadyCallback");
    Ads().IsCacheAd(cache.Note("ready"), cache.Note("noAd"));
    // The failure answer doubles as the no-advert answer: it runs the noAd callback.
    Send("AdErrorCallback");
    EXPECT_EQ(cache.ran, (std::vector<std::string>{"ready", "noAd"}));
}

TEST_F(HostAnswersTest, ASecondCallReplacesThePendingCallbacks) {
    Probe first, second;
    Ads().ShowRwAd("a", first.Note("complete"), first.Note("close"), first.Note("error"));
    // Overwrites all three slots before an answer comes, so the first call's callbacks are lost.
    Ads().ShowRwAd("b", second.Note("complete"), second.Note("close"), second.Note("error"));
    Send("AdCompleteCallback");
    Send("AdCloseCallback");
    Send("AdErrorCallback");
    EXPECT_TRUE(first.ran.empty());
    EXPECT_EQ(second.ran, (std::vector<std::string>{"complete", "close", "error"}));
}

TEST_F(HostAnswersTest, ACallbackMayStartTheNextCall) {
    Probe probe;
    Ads().ShowRwAd(
        "a",
        [&] {
            probe.ran.push_back("first");
            // This stores second in the very slot that is being answered. The slot therefore has
            // to be emptied before its callback runs; emptying it afterwards would wipe out
            // second, and the next message would find nothing.
            Ads().ShowRwAd("b", probe.Note("second"), nullptr, nullptr);
        },
        nullptr, nullptr);
    Send("AdCompleteCallback");
    Send("AdCompleteCallback");
    EXPECT_EQ(probe.ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HostAnswersTest, TheExtraParameterAnswerRunsSuccessOrFailure) {
    struct Case {
        const char* message;
        std::vector<std::string> ran;
        std::vector<std::string> logs;
    };
    // An empty message means no data and runs the failure callback; other text runs the success
    // one. The message also appears at the front of the first expected line and at the end of the
    // last, so those places are blank in the empty case.
    const Case cases[] = {
        {"",
         {"none"},
         {"??????AndroidControl::Callback", "没有取到数据 执行弹广告", "没有取到数据 执行结束",
          "执行回调"}},
        {"abc", {"found"}, {"abc??????AndroidControl::Callback", "执行回调abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Probe probe;
        Ads().GetServerMessage("home", probe.Note("found"), probe.Note("none"));
        log.Clear();
        Send("CallBackAdMessage", c.message);
        EXPECT_EQ(probe.ran, c.ran);
        for (const std::string& line : c.logs)
            EXPECT_TRUE(log.Contains(line)) << line;
    }
    // Relies on the order of the cases: the log was last cleared for abc, so it holds that case's
    // lines alone. Putting the empty message last would make this fail.
    EXPECT_FALSE(log.Contains("没有取到数据"));  // a non-empty message is no failure
}

TEST_F(HostAnswersTest, AnswersWithEmptySlotsOnlyLog) {
    Send("AdCompleteCallback");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"AndroidControl call succ"});
    log.Clear();
    Send("CallBackAdMessage", "xyz");
    // With no callback stored, the first line stops after the question marks; in the test above
    // the callback's type name follows them.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"xyz??????", "执行回调xyz"}));
}

TEST_F(HostAnswersTest, TheHelperSurvivesSceneLoadsAndIgnoresUnknownOperations) {
    ASSERT_TRUE(Engine().LoadSceneNow("Splash"));
    ASSERT_TRUE(Engine().LoadSceneNow("Main"));
    // Two loads must leave one helper: zero would mean it was dropped with its scene, two that a
    // load had added another.
    EXPECT_EQ(World().FindObjectsOfType<game::AndroidHelper>().size(), 1u);
    Probe probe;
    Ads().ShowRwAd("a", probe.Note("complete"), nullptr, nullptr);
    Send("AdCompleteCallback");
    EXPECT_EQ(probe.ran, std::vector<std::string>{"complete"});
    EXPECT_FALSE(engine::Messages::SendToObject("AndroidHelper", "AdExplodeCallback", ""));
    EXPECT_TRUE(log.Contains("AndroidHelper has no operation AdExplodeCallback"));
}

TEST_F(ActivityBridgeTest, TheEntryComponentStoresTheHostsVideoAnswer) {
    RecordingHost& host = InstallHost();
    host.answer = false;
    ASSERT_TRUE(testsupport::BootGame(Engine()));
    // The second half expects true when the query fails, so false here was written by the host's
    // answer.
    EXPECT_FALSE(game::GameData::Instance().IsAD);
    EXPECT_EQ(calls, (std::vector<HostCall>{{"hasRewardVideo", {}, true}}));

    // A failing host is logged and the flag keeps its value.
    StartEngine();  // the same host stays installed
    host.fails = true;
    log.Clear();
    ASSERT_TRUE(testsupport::BootGame(Engine()));
    // The host's answer is still set to false, so true shows that the failed query stored nothing,
    // not even a default.
    EXPECT_TRUE(game::GameData::Instance().IsAD);
    EXPECT_TRUE(log.Contains("no method hasRewardVideo"));
}

TEST_F(ActivityBridgeTest, AdvertFlagsComeWithTheFirstInit) {
    EXPECT_FALSE(Ads().getAdIsLoad());
    // Before Init the write is dropped with a log line, and the getters read false.
    Ads().setAdIsShow(true);
    EXPECT_FALSE(Ads().getAdIsShow());
    EXPECT_TRUE(log.Contains("AdControl: setAdIsShow before Init"));
    Ads().Init();
    EXPECT_TRUE(Ads().m_IsInit);
    EXPECT_TRUE(Ads().getAdIsLoad());
    // Init set this flag to true, so turning it off reveals a second Init that resets it: the
    // value would be true again below.
    Ads().setAdIsLoad(false);
    Ads().setAdIsShow(true);
    Ads().Init();  // only the first time counts
    EXPECT_FALSE(Ads().getAdIsLoad());
    EXPECT_TRUE(Ads().getAdIsShow());
}

}  // namespace
