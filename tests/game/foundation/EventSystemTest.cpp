/*
 * Sends messages through the static event system and compares what subscribers hear. Callbacks are
 * registered under an event id and called in order by a broadcast; while caching is on for an id,
 * its messages wait until SetCache turns it off. Recorder writes deliveries to one shared list,
 * which shows both their content and their order. Global listeners are separate: they hear
 * broadcasts whatever the id and are removed by token. Each test uses event ids of its own.
 */
#include "game/foundation/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/EventDefine.h"
#include "tests/support/EngineTest.h"

namespace {

using game::EventCallback;
using game::EventDefine;
using game::EventSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventSystemTest : public testsupport::EngineTest {
protected:
    // A subscriber that writes "<name>:<message>" for each message it gets.
    EventCallback Recorder(const std::string& name) {
        // The shared pointer gives a callback its identity, which std::function lacks: registering
        // the same pointer again is recognised, and Cancel can find it. The callback holds the
        // fixture's address, so it must not run after the fixture is gone.
        return std::make_shared<std::function<void(const std::any&)>>(
            [this, name](const std::any& msg) {
                // The cast throws unless the message holds a std::string, so broadcasts to a
                // Recorder go through Msg.
                heard.push_back(name + ":" + std::any_cast<std::string>(msg));
            });
    }
    // The conversion matters: a std::any made from the bare text would hold a const char*, and
    // Recorder's cast would throw.
    static std::any Msg(const char* text) { return std::string(text); }

    std::vector<std::string> heard;
};

TEST_F(EventSystemTest, RegisteringTwiceSubscribesOnce) {
    auto f = Recorder("f");
    EventSystem::Register(EventDefine::GameStart, f);
    EventSystem::Register(EventDefine::GameStart, f);

    EventSystem::Broadcast(EventDefine::GameStart, Msg("go"));
    EXPECT_THAT(heard, ElementsAre("f:go"));
}

TEST_F(EventSystemTest, RegisteringAgainMovesTheSubscriberToTheEnd) {
    auto f = Recorder("f");
    auto g = Recorder("g");
    EventSystem::Register(EventDefine::EnemyDie, f);
    EventSystem::Register(EventDefine::EnemyDie, g);
    // The order goes from f, g to g, f: the old place is given up, not kept alongside a new one.
    EventSystem::Register(EventDefine::EnemyDie, f);

    EventSystem::Broadcast(EventDefine::EnemyDie, Msg("m"));
    EXPECT_THAT(heard, ElementsAre("g:m", "f:m"));
}

TEST_F(EventSystemTest, CachedMessagesArriveOldestFirstWhenCachingStops) {
    // Caching is turned on before anyone subscribes, so both messages are held with no subscriber
    // yet.
    EventSystem::SetCache(EventDefine::GameVictory, true);
    EventSystem::Broadcast(EventDefine::GameVictory, Msg("a"));
    EventSystem::Broadcast(EventDefine::GameVictory, Msg("b"));
    EventSystem::Register(EventDefine::GameVictory, Recorder("f"));
    // Registering alone does not release the held messages.
    EXPECT_THAT(heard, IsEmpty());

    // Turning caching off delivers a, then b, to whoever is subscribed at that moment.
    EventSystem::SetCache(EventDefine::GameVictory, false);
    EXPECT_THAT(heard, ElementsAre("f:a", "f:b"));
    // With caching off, c arrives at once, and a and b are not repeated.
    EventSystem::Broadcast(EventDefine::GameVictory, Msg("c"));
    EXPECT_THAT(heard, ElementsAre("f:a", "f:b", "f:c"));
}

TEST_F(EventSystemTest, CachedMessagesWithNobodyListeningAreDroppedWhenCachingStops) {
    EventSystem::SetCache(EventDefine::GameDefeated, true);
    EventSystem::Broadcast(EventDefine::GameDefeated, Msg("a"));
    // Nobody is subscribed at this point, so the held message is discarded.
    EventSystem::SetCache(EventDefine::GameDefeated, false);

    EventSystem::Register(EventDefine::GameDefeated, Recorder("f"));
    // Turning caching off once more shows that nothing was kept for the late subscriber.
    EventSystem::SetCache(EventDefine::GameDefeated, false);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(EventSystemTest, SetCacheAloneMakesTheEntry) {
    EXPECT_FALSE(EventSystem::HasEvent(EventDefine::LevelStart));
    // Even turning caching off for an unknown id creates its entry, and only that id's.
    EventSystem::SetCache(EventDefine::LevelStart, false);
    EXPECT_TRUE(EventSystem::HasEvent(EventDefine::LevelStart));
    EXPECT_FALSE(EventSystem::HasEvent(EventDefine::BossStart));
}

TEST_F(EventSystemTest, BroadcastWithoutEntryReachesGlobalListenersAndIsLogged) {
    std::vector<std::pair<int, std::string>> seen;
    // The listener refers to the local seen, so it has to be removed before the test returns.
    const int token = EventSystem::AddBroadcastListener([&](int id, const std::any& msg) {
        seen.emplace_back(id, std::any_cast<std::string>(msg));
    });

    // No entry exists for 9999, yet the global listener still receives the message, and one line
    // is logged.
    EventSystem::Broadcast(9999, Msg("m"));
    EXPECT_THAT(seen, ElementsAre(std::pair<int, std::string>(9999, "m")));
    EXPECT_THAT(log.Lines(), ElementsAre("Can't find out event callback:9999."));

    EventSystem::RemoveBroadcastListener(token);
    EventSystem::Broadcast(9999, Msg("n"));
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(EventSystemTest, MissingCallbackIsLoggedAndChangesNothing) {
    EventSystem::Register(EventDefine::PlayerDie, nullptr);
    // A null callback is refused before an entry is made. The null Cancel below logs the same
    // line, so two are expected.
    EXPECT_FALSE(EventSystem::HasEvent(EventDefine::PlayerDie));
    EventSystem::Cancel(EventDefine::PlayerDie, nullptr);
    EXPECT_THAT(log.Lines(),
                ElementsAre("Event callback 2002 is null.", "Event callback 2002 is null."));
}

// A cancelled or cleared id keeps its entry: broadcasts to it are dropped without a log line,
// and Clear leaves caching on.
TEST_F(EventSystemTest, CancelAndClearKeepTheEntry) {
    auto f = Recorder("f");
    auto g = Recorder("g");
    EventSystem::Register(EventDefine::PlayerResurgence, f);
    EventSystem::Register(EventDefine::PlayerResurgence, g);
    EventSystem::Cancel(EventDefine::PlayerResurgence, f);
    EventSystem::Broadcast(EventDefine::PlayerResurgence, Msg("a"));
    EXPECT_THAT(heard, ElementsAre("g:a"));

    EventSystem::SetCache(EventDefine::PlayerResurgence, true);
    // Clear removes g but leaves caching on, so b is held and later goes to f, which registered
    // after it was sent.
    EventSystem::Clear(EventDefine::PlayerResurgence);
    EventSystem::Broadcast(EventDefine::PlayerResurgence, Msg("b"));
    EventSystem::Register(EventDefine::PlayerResurgence, f);
    EventSystem::SetCache(EventDefine::PlayerResurgence, false);
    EXPECT_THAT(heard, ElementsAre("g:a", "f:b"));

    EventSystem::Clear(EventDefine::PlayerResurgence);
    // Emptied so that the last check sees only the lines of broadcast c.
    log.Clear();
    EventSystem::Broadcast(EventDefine::PlayerResurgence, Msg("c"));
    EXPECT_TRUE(EventSystem::HasEvent(EventDefine::PlayerResurgence));
    EXPECT_THAT(heard, ElementsAre("g:a", "f:b"));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(EventSystemTest, SubscriberMayCancelItselfWhileTheMessageGoesRound) {
    auto g = Recorder("g");
    EventCallback f;
    // f is captured by reference because it is still null when the lambda is built; a copy would
    // pass that null to Cancel.
    f = std::make_shared<std::function<void(const std::any&)>>([&](const std::any&) {
        heard.push_back("f");
        // Removing the subscriber being called must not make the round skip the next one: g still
        // hears 1, and only g hears 2.
        EventSystem::Cancel(EventDefine::GameEnd, f);
    });
    EventSystem::Register(EventDefine::GameEnd, f);
    EventSystem::Register(EventDefine::GameEnd, g);

    EventSystem::Broadcast(EventDefine::GameEnd, Msg("1"));
    EventSystem::Broadcast(EventDefine::GameEnd, Msg("2"));
    EXPECT_THAT(heard, ElementsAre("f", "g:1", "g:2"));
}

// Two threads add and remove global listeners at the same time; every add must survive the
// other thread's changes, and every remove must take effect.
TEST_F(EventSystemTest, GlobalListenersMayBeAddedAndRemovedFromTwoThreads) {
    constexpr int kPerThread = 200;
    std::atomic<int> calls{0};
    // Each thread fills its own token list, so the event system and the atomic counter are all
    // they share while running.
    std::vector<int> tokens[2];
    std::latch start(2);
    auto addMany = [&](std::vector<int>& out) {
        // Both threads wait here for each other, so their additions overlap instead of running one
        // after the other.
        start.arrive_and_wait();
        for (int i = 0; i < kPerThread; ++i)
            out.push_back(
                EventSystem::AddBroadcastListener([&](int, const std::any&) { ++calls; }));
    };
    {
        // The threads join at the end of this block, so every listener is in place before the
        // broadcast.
        std::jthread a(addMany, std::ref(tokens[0]));
        std::jthread b(addMany, std::ref(tokens[1]));
    }
    EventSystem::Broadcast(EventDefine::VideoAdSuccess, std::any{});
    // 2 * 200 = 400 calls; an addition lost to the other thread would make it fewer.
    EXPECT_EQ(calls.load(), 2 * kPerThread);

    std::latch stop(2);
    auto removeAll = [&](const std::vector<int>& mine) {
        stop.arrive_and_wait();
        for (int token : mine)
            EventSystem::RemoveBroadcastListener(token);
    };
    {
        std::jthread a(removeAll, std::cref(tokens[0]));
        std::jthread b(removeAll, std::cref(tokens[1]));
    }
    // Reset so that the second broadcast is counted alone: one surviving listener would show as 1.
    calls = 0;
    EventSystem::Broadcast(EventDefine::VideoAdFailure, std::any{});
    EXPECT_EQ(calls.load(), 0);
}

}  // namespace
