/*
 * Spawns, returns and clears pooled game objects and checks which copies are reused, built or left
 * alone. ProvideTemplate registers an in-memory prefab that builds a real object in the test
 * world; Spawn finds it by path, and Unspawn deactivates the copy and keeps it for a later Spawn.
 * SpawnCounter records the pool's messages from inside a component, and CountNamed counts living
 * objects in the world, independent of the pool's own lists. A template has to be provided before
 * the first Spawn that should succeed.
 */
#include "game/foundation/ObjectPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/foundation/DestroyMe.h"
#include "game/foundation/ReusbleObject.h"
#include "tests/support/EngineTest.h"

namespace {

using game::ObjectPool;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the pool's messages and checks the object's state as each one arrives.
class SpawnCounter : public game::ReusbleObject {
public:
    void OnSpawn() override {
        ++spawns;
        // Read during the message, because the object's state afterwards would not show whether
        // activation came before it.
        activeAtSpawn = GetGameObject().ActiveSelf();
    }
    void OnUnspawn() override {
        ++unspawns;
        // The pool sends this message before it deactivates the object, so a component can still
        // act as active here.
        activeAtUnspawn = GetGameObject().ActiveSelf();
    }
    int spawns = 0;
    int unspawns = 0;
    bool activeAtSpawn = false;
    bool activeAtUnspawn = false;
};

class ObjectPoolTest : public testsupport::EngineTest {
protected:
    using Decorate = std::function<void(engine::GameObject&)>;

    // A template at `path` whose root object is called `objectName`.
    static void ProvideTemplate(const std::string& path, const std::string& objectName,
                                Decorate decorate = {}) {
        // The template is held in memory under the path, so no asset file is needed.
        engine::Resources::Provide<engine::Prefab>(
            path, std::make_unique<engine::Prefab>(
                      objectName,
                      [objectName, decorate](engine::World& w,
                                             engine::Transform* parent) -> engine::GameObject& {
                          // The object's name is given apart from the path, which lets a test make
                          // the two differ.
                          auto& go = w.CreateGameObject(objectName, parent);
                          // Decorate is empty by default, and calling an empty std::function would
                          // throw.
                          if (decorate) decorate(go);
                          return go;
                      }));
    }

    ObjectPool& Pool() { return ObjectPool::Instance(); }

    int CountNamed(const std::string& name) {
        int n = 0;
        for (const auto& go : World().Objects())
            n += go->IsAlive() && go->name == name;
        return n;
    }
};

TEST_F(ObjectPoolTest, ReturnedCopyIsHandedOutAgainBeforeANewOneIsMade) {
    ProvideTemplate("Prefabs/Cube", "Cube");
    engine::GameObject* first = Pool().Spawn("Cube");
    engine::GameObject* second = Pool().Spawn("Cube");
    engine::GameObject* third = Pool().Spawn("Cube");
    ASSERT_TRUE(first && second && third);

    // The middle copy is returned, so its place in the list can be told from both ends.
    Pool().Unspawn(*second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(Pool().Spawn("Cube"), second);
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(CountNamed("Cube"), 3);
    // The reused copy is still between first and third, not moved to the end, and no fourth object
    // was built.
    EXPECT_THAT(*Pool().GetSubPoolActive("Cube"), ElementsAre(first, second, third));
}

TEST_F(ObjectPoolTest, MissingTemplateLogsThePathAndIsLookedUpAgainNextTime) {
    EXPECT_EQ(Pool().Spawn("Ghost"), nullptr);
    EXPECT_THAT(log.Lines(), ElementsAre("找不到Ghost的预制体,路径是：Prefabs/Ghost"));
    // A failed lookup leaves no sub-pool behind, so the Spawn below searches again and finds the
    // new template.
    EXPECT_FALSE(Pool().GetSubPoolActive("Ghost").has_value());

    ProvideTemplate("Prefabs/Ghost", "Ghost");
    engine::GameObject* ghost = Pool().Spawn("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->name, "Ghost");
}

TEST_F(ObjectPoolTest, TemplateInAFolderIsKeyedByItsName) {
    ProvideTemplate("Prefabs/UI/DialItem", "DialItem");
    auto& dial = World().CreateGameObject("Dial");

    // The folder only extends the path, to Prefabs/UI/DialItem; the sub-pool is still found under
    // DialItem.
    engine::GameObject* item = Pool().Spawn("DialItem", "UI/", &dial.GetTransform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTransform().Parent(), &dial.GetTransform());
    EXPECT_THAT(*Pool().GetSubPoolActive("DialItem"), ElementsAre(item));
    // The first item is in use, so this builds a second one.
    EXPECT_EQ(Pool().Spawn("DialItem", "UI/", &dial.GetTransform())->name, "DialItem");
    EXPECT_EQ(CountNamed("DialItem"), 2);
}

TEST_F(ObjectPoolTest, ReusedCopyStaysWhereItWas) {
    ProvideTemplate("Prefabs/Ball", "Ball");
    auto& board = World().CreateGameObject("Board");
    auto& shelf = World().CreateGameObject("Shelf");
    engine::GameObject* ball = Pool().Spawn("Ball", "", &board.GetTransform());
    ball->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Pool().Unspawn(*ball);

    // The parent passed here is ignored for a reused copy, and the old position remains. A caller
    // that needs a particular place must set it after Spawn.
    EXPECT_EQ(Pool().Spawn("Ball", "", &shelf.GetTransform()), ball);
    EXPECT_EQ(ball->GetTransform().Parent(), &board.GetTransform());
    EXPECT_EQ(ball->GetTransform().LocalPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
    // Only a new copy goes under the parent given.
    EXPECT_EQ(Pool().Spawn("Ball", "", &shelf.GetTransform())->GetTransform().Parent(),
              &shelf.GetTransform());
}

TEST_F(ObjectPoolTest, UnspawnAllReturnsOnlyTheCopiesInUse) {
    ProvideTemplate("Prefabs/Cube", "Cube",
                    [](engine::GameObject& go) { go.AddComponent<SpawnCounter>(); });
    ProvideTemplate("Prefabs/Ball", "Ball");
    engine::GameObject* a = Pool().Spawn("Cube");
    engine::GameObject* b = Pool().Spawn("Cube");
    engine::GameObject* ball = Pool().Spawn("Ball");
    // Returned beforehand, so a second unspawn message from UnspawnAll would raise its count to 2.
    Pool().Unspawn(*a);

    Pool().UnspawnAll();
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_EQ(a->GetComponent<SpawnCounter>()->unspawns, 1);
    EXPECT_EQ(b->GetComponent<SpawnCounter>()->unspawns, 1);
    EXPECT_THAT(*Pool().GetSubPoolActive("Cube"), IsEmpty());
    // Both copies still exist: returning them does not destroy them.
    EXPECT_EQ(CountNamed("Cube"), 2);
}

TEST_F(ObjectPoolTest, AfterCleanAllObjPoolNewCopiesAreBuiltAndOldOnesStay) {
    ProvideTemplate("Prefabs/Cube", "Cube");
    // References are used here because the test asks later whether the objects still exist.
    engine::Ref<engine::GameObject> inUse = Pool().Spawn("Cube");
    engine::Ref<engine::GameObject> free = Pool().Spawn("Cube");
    Pool().Unspawn(*free);

    // The pool forgets its copies without destroying them or changing their active state.
    Pool().CleanAllObjPool();
    EXPECT_FALSE(Pool().GetSubPoolActive("Cube").has_value());
    engine::GameObject* fresh = Pool().Spawn("Cube");
    EXPECT_NE(fresh, inUse.Get());
    EXPECT_NE(fresh, free.Get());
    // Runs a frame so that a destruction put off until then would show in the checks below.
    RunFrames(1);
    ASSERT_TRUE(inUse && free);
    EXPECT_TRUE(inUse->ActiveSelf());
    EXPECT_FALSE(free->ActiveSelf());
    // Two old copies that the pool no longer knows, plus the fresh one.
    EXPECT_EQ(CountNamed("Cube"), 3);
}

TEST_F(ObjectPoolTest, CopyDestroyedOutsideThePoolIsLoggedAndNeverReused) {
    ProvideTemplate("Prefabs/Cube", "Cube");
    engine::GameObject* lost = Pool().Spawn("Cube");
    engine::GameObject* kept = Pool().Spawn("Cube");
    Pool().Unspawn(*lost);
    // The copy is destroyed while it waits in the pool for reuse; the frame that follows lets the
    // destruction take effect.
    engine::Destroy(*lost);
    RunFrames(1);

    // Spawn meets the dead copy, logs it and builds a new one instead of handing it out.
    engine::GameObject* next = Pool().Spawn("Cube");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, kept);
    EXPECT_EQ(log.Count("被意外删除Cube"), 1);
    EXPECT_THAT(*Pool().GetSubPoolActive("Cube"), ElementsAre(kept, next));

    // UnspawnAll reports the lost copy with a line of its own and still returns the two living
    // ones.
    Pool().UnspawnAll();
    EXPECT_EQ(log.Count("有一个游戏物体被意外销毁,他的预制体名字是：Cube"), 1);
    EXPECT_FALSE(kept->ActiveSelf());
    EXPECT_FALSE(next->ActiveSelf());
}

TEST_F(ObjectPoolTest, ReusableComponentsHearSpawnAndUnspawn) {
    ProvideTemplate("Prefabs/Cube", "Cube",
                    [](engine::GameObject& go) { go.AddComponent<SpawnCounter>(); });
    engine::GameObject* cube = Pool().Spawn("Cube");
    auto* counter = cube->GetComponent<SpawnCounter>();
    EXPECT_EQ(counter->spawns, 1);
    EXPECT_TRUE(counter->activeAtSpawn);

    Pool().Unspawn(*cube);
    EXPECT_EQ(counter->unspawns, 1);
    EXPECT_TRUE(counter->activeAtUnspawn);

    // Cleared so that the value checked below can only come from the second spawn.
    counter->activeAtSpawn = false;
    Pool().Spawn("Cube");
    EXPECT_EQ(counter->spawns, 2);
    EXPECT_TRUE(counter->activeAtSpawn);
}

TEST_F(ObjectPoolTest, ObjectNotFromThePoolIsLeftAlone) {
    auto& stray = World().CreateGameObject("Stray");
    // Drops earlier lines, so the single line counted below belongs to Unspawn.
    log.Clear();
    Pool().Unspawn(stray);
    EXPECT_TRUE(stray.ActiveSelf());
    EXPECT_EQ(log.Lines().size(), 1u);
}

// "Prefabs/Boom" builds an object called "Explode": the pool keys it "Explode", says so once,
// and hands its copies out under both names.
TEST_F(ObjectPoolTest, NameThatDiffersFromTheTemplatesOwnIsLoggedOnceAndStillServed) {
    ProvideTemplate("Prefabs/Boom", "Explode");
    engine::GameObject* boom = Pool().Spawn("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    Pool().Unspawn(*boom);

    // Asking for Boom finds the copy kept under Explode, and the difference in names is not logged
    // again.
    EXPECT_EQ(Pool().Spawn("Boom"), boom);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(*Pool().GetSubPoolActive("Explode"), ElementsAre(boom));
    EXPECT_EQ(CountNamed("Explode"), 1);
}

TEST_F(ObjectPoolTest, DestroyMeReturnsItsObjectAfterEachSpawn) {
    ProvideTemplate("Prefabs/Explode", "Explode",
                    [](engine::GameObject& go) { go.AddComponent<game::DestroyMe>(); });
    RunFrames(1);  // frame 0 has game time 0; from here on each frame adds 1/60 s
    engine::GameObject* boom = Pool().Spawn("Explode");

    // After 11 frames, 11/60 s or about 0.183 s, the object is still out. The 12th makes 12/60 =
    // 0.2 s, and it has gone back.
    RunFrames(11);
    EXPECT_TRUE(boom->ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(boom->ActiveSelf());

    // The same copy comes back, so its component must start a new countdown and again last 12
    // frames.
    EXPECT_EQ(Pool().Spawn("Explode"), boom);
    RunFrames(11);
    EXPECT_TRUE(boom->ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(boom->ActiveSelf());
}

// Returned early and spawned again: the countdown of the earlier spawn must not cut the new one.
TEST_F(ObjectPoolTest, DestroyMeCountsFromTheLatestSpawn) {
    ProvideTemplate("Prefabs/Explode", "Explode",
                    [](engine::GameObject& go) { go.AddComponent<game::DestroyMe>(); });
    RunFrames(1);
    engine::GameObject* boom = Pool().Spawn("Explode");
    // Uses up half of the 12-frame countdown before the early return.
    RunFrames(6);
    Pool().Unspawn(*boom);
    EXPECT_EQ(Pool().Spawn("Explode"), boom);

    // A countdown left from the first spawn would end 6 frames into these 11 and return the object
    // too soon.
    RunFrames(11);
    EXPECT_TRUE(boom->ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(boom->ActiveSelf());
}

}  // namespace
