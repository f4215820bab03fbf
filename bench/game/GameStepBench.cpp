// What a physics step costs in the game, beside what the same step of the same world costs in
// Bullet alone (see bench/support/StepTurns.h for how the two sides are kept alike).
//
// The game side is the whole game (logic, physics, contacts, timers, tweens, the UI's event
// pass) running frames at 60 a second on a full cube board: 120 bodies resting in a pile and one
// more dropped onto it again every 1.2 s. A frame runs 0 or 1 physics steps of 0.02 s (5 in 6
// frames), so its cost per step is the time of its frames divided by the steps they ran. The
// bare side is the game's own Bullet world, stepped by Bullet alone (no engine, no components,
// no contact reports), with the same body dropped at the same pace. `ratio` is the game's time
// per step over the bare one's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "bench/support/StepTurns.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempDir.h"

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
        engine::EngineConfig cfg;
        cfg.dataPath = m_data;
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
        return benchsupport::NearestMovingBody(Bullet(), btVector3(at.x, at.y, at.z));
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

    testsupport::TempDir m_data{"bench-game"};
    std::unique_ptr<engine::Engine> m_engine;
    engine::PhysicsWorld* m_physics = nullptr;
    game::Cube* m_falling = nullptr;
};

void BM_GameStepBesideBareStep(benchmark::State& state) {
    FullBoard game;
    btDiscreteDynamicsWorld& bare = game.Bullet();
    // Found while the engine's poses are current; the Bullet body stays the same one.
    btRigidBody& falling = game.FallingBody();
    benchsupport::StepTurns turns(bare, "game");
    for (auto _ : state) {
        turns.EngineTurn([&] {
            const std::uint64_t before = game.Steps();
            game.Redrop();
            for (int i = 0; i < kFramesPerDrop; ++i)
                game.Frame();
            return game.Steps() - before;
        });
        turns.BareTurn([&] {
            benchsupport::PlaceAtRest(falling, btVector3(kDropFrom.x, kDropFrom.y, kDropFrom.z));
            return benchsupport::BareSteps(bare, kStepsPerDrop, kStep);
        });
    }
    turns.Report(state);
}
BENCHMARK(BM_GameStepBesideBareStep)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
