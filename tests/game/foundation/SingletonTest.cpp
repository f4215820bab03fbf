/*
 * Pins down how several single-instance bases behave: which object Instance returns, when its
 * one-time set-up step runs, and what makes a later call build a new one. The component kind is
 * tested inside an engine world, where scene loads and destroyed objects can take the instance
 * away, so the tests compare object counts and addresses around a load. The plain classes run
 * without an engine and keep their object and static counters beyond a single test, so a test that
 * counts constructions first deposes the old object and then zeroes the counter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "game/foundation/ControlsBase.h"
#include "game/foundation/MonoSingleton.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/Singleton2.h"
#include "tests/support/EngineTest.h"

namespace {

class Referee : public game::MonoSingleton<Referee> {
public:
    int awakenings = 0;

protected:
    void OnAwake() override { ++awakenings; }
};

// Reads the Referee from its own creation step, as a scene component that needs it would.
class RefereeUser : public engine::Component {
public:
    void Awake() override { found = &Referee::Instance(); }
    Referee* found = nullptr;
};

class MonoSingletonTest : public testsupport::EngineTest {
protected:
    int RefereeCount() { return static_cast<int>(World().FindObjectsOfType<Referee>().size()); }
};

TEST_F(MonoSingletonTest, FirstOfTwoInASceneWinsAndTheSecondDestroysItsObject) {
    engine::Ref<Referee> first;
    engine::Ref<engine::GameObject> secondObject;
    Engine().RegisterScene("Arena", [&] {
        first = World().CreateGameObject("RefereeA").AddComponent<Referee>();
        auto& b = World().CreateGameObject("RefereeB");
        b.AddComponent<Referee>();
        secondObject = b;
    });
    ASSERT_TRUE(Engine().LoadSceneNow("Arena"));

    ASSERT_TRUE(first);
    EXPECT_EQ(&Referee::Instance(), first.Get());
    EXPECT_EQ(first->awakenings, 1);
    EXPECT_FALSE(secondObject);
    RunFrames(1);
    EXPECT_EQ(RefereeCount(), 1);
}

TEST_F(MonoSingletonTest, InstanceBeforeAnyExistsMakesOneHiddenObjectThatSurvivesLoads) {
    // The baseline is taken before the first Instance call, so the count checks don't depend on
    // what the world already holds: one hidden object gives before + 1, and still before + 1 after
    // the load.
    const std::size_t before = World().ObjectCount();
    Referee& made = Referee::Instance();
    EXPECT_EQ(World().ObjectCount(), before + 1);
    EXPECT_EQ(made.GetGameObject().hideFlags, engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(made.GetGameObject().SurvivesSceneLoads());
    EXPECT_EQ(made.awakenings, 1);

    Engine().RegisterScene("Empty", [] {});
    ASSERT_TRUE(Engine().LoadSceneNow("Empty"));
    EXPECT_EQ(&Referee::Instance(), &made);
    EXPECT_EQ(World().ObjectCount(), before + 1);
}

TEST_F(MonoSingletonTest, RootOfAChildInstanceIsKeptAcrossLoads) {
    auto& root = World().CreateGameObject("Managers");
    auto& child = World().CreateGameObject("Referee", &root.GetTransform());
    child.AddComponent<Referee>();
    // The component sits on the child, yet survival is asked of the root, which has to be kept for
    // the child to stay with it.
    EXPECT_TRUE(root.SurvivesSceneLoads());
}

// The registered instance's object is destroyed; a scene then loads with a component that
// needs the Referee, built before the scene's own Referee has run its creation step.
TEST_F(MonoSingletonTest, DestroyedInstanceGivesWayToALoadedOneWithoutAHiddenObject) {
    // Instance is called here just to create the hidden object that is then destroyed. The check
    // below uses Existing because Instance would build a new one instead of returning null.
    engine::Destroy(Referee::Instance().GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Referee::Existing(), nullptr);

    RefereeUser* user = nullptr;
    Referee* loaded = nullptr;
    Engine().RegisterScene("Arena", [&] {
        user = &World().CreateGameObject("User").AddComponent<RefereeUser>();
        loaded = &World().CreateGameObject("Referee").AddComponent<Referee>();
    });
    const std::size_t before = World().ObjectCount();
    ASSERT_TRUE(Engine().LoadSceneNow("Arena"));

    EXPECT_EQ(user->found, loaded);
    EXPECT_EQ(&Referee::Instance(), loaded);
    // The two new objects are User and Referee; a hidden Referee made for the early lookup would
    // raise this to before + 3.
    EXPECT_EQ(World().ObjectCount(), before + 2);
    EXPECT_EQ(loaded->awakenings, 1);
}

class Config : public game::Util::Singleton<Config> {
public:
    void Init() override { ++inits; }
    static inline int inits = 0;
};

TEST(UtilSingletonTest, InitRunsOnceInsideTheFirstInstance) {
    Config::Depose();
    Config::inits = 0;
    Config& first = Config::Instance();
    EXPECT_EQ(Config::inits, 1);
    EXPECT_EQ(&Config::Instance(), &first);
    EXPECT_EQ(Config::inits, 1);
}

// Slow to build, so both threads are inside Instance at once.
class Registry : public game::ControlsBase<Registry> {
public:
    Registry() {
        // Atomic because both threads could get in here together if Instance did not hold one of
        // them back; the count would then read 2.
        ++built;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    static inline std::atomic<int> built{0};
};

TEST(ControlsBaseTest, TwoThreadsGetOneObject) {
    Registry::Depose();
    Registry::built = 0;
    Registry* seen[2] = {nullptr, nullptr};
    std::latch start(2);
    {
        // Each jthread joins when the inner block ends, so both slots of seen are written before
        // the checks read them, and the threads write different slots.
        std::jthread a([&] {
            start.arrive_and_wait();
            seen[0] = &Registry::Instance();
        });
        std::jthread b([&] {
            start.arrive_and_wait();
            seen[1] = &Registry::Instance();
        });
    }
    EXPECT_EQ(Registry::built.load(), 1);
    EXPECT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST(ControlsBaseTest, DeposeLetsTheNextInstanceMakeANewObject) {
    Registry& old = Registry::Instance();
    Registry::Depose();
    EXPECT_NE(&Registry::Instance(), &old);
}

class Scores : public game::Singleton2<Scores> {
public:
    int best = 0;
};

TEST(Singleton2Test, SameObjectUntilResetForTests) {
    Scores::Instance().best = 42;
    EXPECT_EQ(Scores::Instance().best, 42);
    Scores::ResetForTests();
    EXPECT_EQ(Scores::Instance().best, 0);
}

}  // namespace
