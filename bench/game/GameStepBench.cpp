// What a physics step costs in the game, beside what the same step of the same world costs in
// Bullet alone.
//
// The game side is the whole game (logic, physics, contacts, timers, tweens, the UI's event
// pass) running frames at 60 a second on a full cube board: 120 bodies resting in a pile and one
// more dropped onto it again every 1.2 s. A frame runs 0 or 1 physics steps of 0.02 s (5 in 6
// frames), so its cost per step is the time of its frames divided by the steps they ran. The
// bare side is the game's own Bullet world, stepped by Bullet alone (no engine, no components,
// no contact reports), with the same body dropped at the same pace: the same bodies, masses,
// damping, materials, freedoms, walls, solver and settings, and the same pile in the same state,
// its contact points and warm starts included. A copy of the world would start without those,
// and a pile's cost per step swings by a quarter with the state chaos leaves it in (two copies
// of one world were measured apart by that much), which a copy does not share with its original.
// The two take turns, one drop cycle each, so the machine's load (it is shared with builds)
// falls on both alike; `ratio` is the game's time per step over the bare one's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "tests/support/GameBoot.h"

namespace {

constexpr int kBodies = 120;
constexpr int kFramesPerDrop = 72;  // 1.2 s
constexpr int kStepsPerDrop = 60;   // the same 1.2 s in steps of 0.02 s
constexpr float kStep = 0.02f;
const engine::Vector3 kDropFrom{0.3f, 6.0f, 0.0f};

// A cube board game with the pile built in and settled.
class FullBoard {
public:
    FullBoard() {
        engine::Log::SetEcho(false);
        const auto data = std::filesystem::temp_directory_path() / "doubledrop-bench-game";
        std::filesystem::remove_all(data);
        engine::EngineConfig cfg;
        cfg.dataPath = data;
        cfg.assetRoots = {std::filesystem::path(DOUBLEDROP_SOURCE_DIR) / "assets"};
        m_engine = std::make_unique<engine::Engine>(std::move(cfg));
        testsupport::BootGame(*m_engine);
        app::StartMode(game::GameType::Cube);
        m_engine->Run(1);
        BuildPile();
        m_engine->Run(600);  // 10 s: the pile comes to rest
        m_physics = m_engine->FindModule<engine::PhysicsWorld>();
    }

    // The falling body goes back up, at rest, as the next drop would.
    void Redrop() {
        m_falling->GetTransform().SetPosition(kDropFrom);
        if (auto* b = m_falling->rbody.Get()) {
            b->SetVelocity(engine::Vector3(0.0f));
            b->SetAngularVelocity(engine::Vector3(0.0f));
        }
    }
    void Frame() { m_engine->Frame(); }
    std::uint64_t Steps() const { return m_physics->StepCount(); }
    btDiscreteDynamicsWorld& Bullet() { return m_physics->BulletWorld(); }
    // The Bullet body of the falling one: the body nearest to where its Transform says it is.
    btRigidBody& FallingBody() {
        const engine::Vector3 at = m_falling->GetTransform().Position();
        const btVector3 where(at.x, at.y, at.z);
        btRigidBody* nearest = nullptr;
        const btCollisionObjectArray& objects = Bullet().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(objects[i]);
            if (!body || body->getInvMass() == 0) continue;
            if (!nearest || body->getWorldTransform().getOrigin().distance2(where) <
                                nearest->getWorldTransform().getOrigin().distance2(where))
                nearest = body;
        }
        return *nearest;
    }

private:
    void BuildPile() {
        game::BattleManager& battle = game::BattleManager::Instance();
        if (game::Cube* held = battle.cube.Get()) held->Recycle();
        battle.isPause = true;  // no held bodies are made while the pile stands
        // Rows of small bodies; each is claimed so that neighbours of one number do not merge
        // and the board stays full (the contact logic still runs for every touching pair).
        for (int i = 0; i <= kBodies; ++i) {
            const int row = i / 8;
            const int col = i % 8;
            battle.CreateCube(1 + (i % 2), false);
            game::Cube* c = battle.cube.Get();
            const bool falling = i == kBodies;
            c->GetTransform().SetPosition(
                falling ? kDropFrom
                        : engine::Vector3{-2.1f + 0.6f * col, -2.5f + 0.62f * row, 0.0f});
            c->OpenRigidbody();
            c->isCollision = !falling;
            if (falling) m_falling = c;
        }
        battle.cube = nullptr;
        battle.isControl = false;
    }

    std::unique_ptr<engine::Engine> m_engine;
    engine::PhysicsWorld* m_physics = nullptr;
    game::Cube* m_falling = nullptr;
};

void Redrop(btRigidBody& body) {
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(btVector3(kDropFrom.x, kDropFrom.y, kDropFrom.z));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.activate(true);
}

// How much work the world had at the end of a cycle: bodies awake, broadphase pairs, contact
// points.
struct Load {
    double awake = 0.0;
    double points = 0.0;
    double pairs = 0.0;
    void Add(btDiscreteDynamicsWorld& world) {
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (objects[i]->isActive() && !objects[i]->isStaticOrKinematicObject()) awake += 1.0;
        btDispatcher& dispatcher = *world.getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        pairs += world.getPairCache()->getNumOverlappingPairs();
    }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GameStepBesideBareStep(benchmark::State& state) {
    FullBoard game;
    btDiscreteDynamicsWorld& bare = game.Bullet();
    // Found while the engine's poses are current; the Bullet body stays the same one.
    btRigidBody& falling = game.FallingBody();
    double gameSeconds = 0.0;
    double bareSeconds = 0.0;
    std::uint64_t gameSteps = 0;
    std::uint64_t bareSteps = 0;
    Load gameLoad;
    Load bareLoad;
    for (auto _ : state) {
        const std::uint64_t before = game.Steps();
        auto start = std::chrono::steady_clock::now();
        game.Redrop();
        for (int i = 0; i < kFramesPerDrop; ++i)
            game.Frame();
        gameSeconds += SecondsSince(start);
        gameSteps += game.Steps() - before;
        gameLoad.Add(bare);

        start = std::chrono::steady_clock::now();
        Redrop(falling);
        // Where the engine steps: exactly one step of kStep.
        for (int i = 0; i < kStepsPerDrop; ++i)
            bare.stepSimulation(kStep, 0, kStep);
        bareSeconds += SecondsSince(start);
        bareSteps += kStepsPerDrop;
        bareLoad.Add(bare);
    }
    const double gameStep = gameSeconds / static_cast<double>(gameSteps);
    const double bareStep = bareSeconds / static_cast<double>(bareSteps);
    state.counters["game_us_per_step"] = gameStep * 1e6;
    state.counters["bare_us_per_step"] = bareStep * 1e6;
    state.counters["ratio"] = gameStep / bareStep;
    state.counters["game_steps_per_cycle"] =
        static_cast<double>(gameSteps) / static_cast<double>(state.iterations());
    state.counters["bodies"] = static_cast<double>(bare.getNumCollisionObjects());
    // Like for like: the two sides' cycles leave the world with the same load.
    const double cycles = static_cast<double>(state.iterations());
    state.counters["game_awake"] = gameLoad.awake / cycles;
    state.counters["bare_awake"] = bareLoad.awake / cycles;
    state.counters["game_points"] = gameLoad.points / cycles;
    state.counters["bare_points"] = bareLoad.points / cycles;
    state.counters["game_pairs"] = gameLoad.pairs / cycles;
    state.counters["bare_pairs"] = bareLoad.pairs / cycles;
}
BENCHMARK(BM_GameStepBesideBareStep)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
