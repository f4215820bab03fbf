// What a physics step costs through the engine's physics world alone (no game), beside what the
// same step of the same world costs in Bullet alone (see bench/support/StepTurns.h for how the
// two sides are kept alike). bench_game measures the whole game the same way; this one tells
// whether a difference there lies in the physics world or in the game above it.
//
// The board of the board modes with 120 boxes and spheres of mixed sizes resting in a pile, built
// from engine GameObjects, and one more sphere dropped onto it from 12 units above every 1.2 s,
// as the player drops them. The engine side is PhysicsWorld::FixedStep of 0.02 s: following the
// Transforms, Bullet's step, writing poses back, collecting and reporting contacts. The bare side
// is Bullet's step of 0.02 s of the physics world's own Bullet world, with the same body dropped
// at the same pace. `ratio` is the engine's time per step over the bare one's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/physics/BoardScene.h"
#include "bench/support/StepTurns.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 750;  // 15 s: the pile is at rest
constexpr int kStepsPerDrop = 60;  // 1.2 s
constexpr float kDropHeight = 12.0f;

boardscene::BodyPlan DroppedBody() {
    boardscene::BodyPlan plan;
    plan.sphere = true;
    plan.size = 0.7f;
    return plan;
}

// The pile built, settled, and the body that falls onto it.
class PileBoard {
public:
    PileBoard() {
        engine::Log::SetEcho(false);
        engine::EngineConfig config;
        config.dataPath = m_data;
        m_engine = std::make_unique<engine::Engine>(std::move(config));
        m_physics = &m_engine->AddModule<engine::PhysicsWorld>(m_engine->GetWorld());
        boardscene::BuildBoard(m_engine->GetWorld());
        const auto plans = boardscene::Pile(boardscene::PileRecipe{});
        const auto pile = boardscene::BuildPile(m_engine->GetWorld(), plans);
        for (int i = 0; i < kSettleSteps; ++i)
            m_physics->FixedStep(kStep);
        float top = 0.0f;
        for (std::size_t i = 0; i < plans.size(); ++i)
            top = std::max(top, pile[i]->GetTransform().Position().y + plans[i].size * 0.5f);
        m_dropFrom = {0.3f, top + kDropHeight, 0.0f};
        m_dropped = &boardscene::BuildBody(m_engine->GetWorld(), DroppedBody());
        m_dropped->GetTransform().SetPosition(m_dropFrom);
        m_physics->FixedStep(kStep);  // the dropped body enters Bullet
    }

    // The engine side's drop: the body goes back up, at rest.
    void Redrop() {
        m_dropped->GetTransform().SetPosition(m_dropFrom);
        auto& body = *m_dropped->GetComponent<engine::Rigidbody>();
        body.SetVelocity(engine::Vector3(0.0f));
        body.SetAngularVelocity(engine::Vector3(0.0f));
    }
    void Step() { m_physics->FixedStep(kStep); }
    btDiscreteDynamicsWorld& Bullet() { return m_physics->BulletWorld(); }
    btVector3 DropFrom() const { return {m_dropFrom.x, m_dropFrom.y, m_dropFrom.z}; }
    // The Bullet body of the dropped one: the body nearest to where its Transform says it is.
    btRigidBody& DroppedBullet() {
        const engine::Vector3 at = m_dropped->GetTransform().Position();
        return benchsupport::NearestMovingBody(Bullet(), btVector3(at.x, at.y, at.z));
    }

private:
    testsupport::TempDir m_data{"bench-physics"};
    std::unique_ptr<engine::Engine> m_engine;
    engine::PhysicsWorld* m_physics = nullptr;
    engine::GameObject* m_dropped = nullptr;
    engine::Vector3 m_dropFrom{0.0f};
};

void BM_PhysicsWorldStepBesideBareStep(benchmark::State& state) {
    PileBoard board;
    btDiscreteDynamicsWorld& bare = board.Bullet();
    // Found while the engine's poses are current; the Bullet body stays the same one.
    btRigidBody& dropped = board.DroppedBullet();
    benchsupport::StepTurns turns(bare, "engine");
    for (auto _ : state) {
        turns.EngineTurn([&] {
            board.Redrop();
            for (int i = 0; i < kStepsPerDrop; ++i)
                board.Step();
            return static_cast<std::uint64_t>(kStepsPerDrop);
        });
        turns.BareTurn([&] {
            benchsupport::PlaceAtRest(dropped, board.DropFrom());
            return benchsupport::BareSteps(bare, kStepsPerDrop, kStep);
        });
    }
    turns.Report(state);
}
BENCHMARK(BM_PhysicsWorldStepBesideBareStep)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
