// One fixed step (0.02 s) of the board with 120 bodies resting in a pile and one more dropped
// onto it from 12 units above every 1.2 s, as the player drops them: once in a bare Bullet
// world, once through the physics world with engine GameObjects. The difference is what the
// engine side costs: following Transforms, writing poses back and reporting contacts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/physics/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 750;  // 15 s: the pile is at rest
constexpr int kDropEvery = 60;
constexpr float kDropHeight = 12.0f;

// Both benchmarks take their pile from this recipe, so a change here alters both sides of the
// comparison.
boardscene::PileRecipe RestingPile() {
    boardscene::PileRecipe recipe;
    recipe.count = 120;
    return recipe;
}

boardscene::BodyPlan DroppedBody() {
    boardscene::BodyPlan plan;
    plan.sphere = true;
    plan.size = 0.7f;
    return plan;
}

// Highest point of the pile: each centre height plus half the body's size, whatever its rotation,
// so a 0.7 body centred at 2.0 reaches 2.35. heights[i] must belong to plans[i]; an empty pile
// gives 0.
float PileTop(const std::vector<boardscene::BodyPlan>& plans, const std::vector<float>& heights) {
    float top = 0.0f;
    for (std::size_t i = 0; i < plans.size(); ++i)
        top = std::max(top, heights[i] + plans[i].size * 0.5f);
    return top;
}

void BareBullet(benchmark::State& state) {
    const engine::PhysicsSettings settings;
    boardscene::BulletBoard board(settings);
    const auto plans = boardscene::Pile(RestingPile());
    std::vector<btRigidBody*> pile;
    for (const auto& plan : plans)
        pile.push_back(&board.AddBody(plan));
    for (int i = 0; i < kSettleSteps; ++i)
        board.Step(kStep);
    // Filled in the order of the plans, as PileTop pairs the two by index.
    std::vector<float> heights;
    for (btRigidBody* body : pile)
        heights.push_back(body->getWorldTransform().getOrigin().y());
    // Worked out once from the settled pile, so each drop starts at the same height however the
    // pile shifts later.
    const float dropFrom = PileTop(plans, heights) + kDropHeight;
    btRigidBody& dropped = board.AddBody(DroppedBody());
    int step = 0;
    for (auto _ : state) {
        // The first timed step starts with a drop, then steps 60, 120 and so on. The same body is
        // lifted again each time, so the body count stays constant.
        if (step++ % kDropEvery == 0) {
            btTransform pose = dropped.getWorldTransform();
            pose.setOrigin(btVector3(0.3f, dropFrom, 0.0f));
            dropped.setWorldTransform(pose);
            // Bullet keeps a separate transform for interpolation; it has to jump along with the
            // world transform or the two would disagree.
            dropped.setInterpolationWorldTransform(pose);
            // Without this the body would start its new fall with the speed left from the last
            // one.
            dropped.setLinearVelocity(btVector3(0, 0, 0));
            dropped.setAngularVelocity(btVector3(0, 0, 0));
            // Bullet puts resting bodies to sleep, and setting a transform does not wake them; a
            // sleeping body would hang at the drop height.
            dropped.activate(true);
        }
        board.Step(kStep);
    }
    state.counters["bodies"] = static_cast<double>(board.World().getNumCollisionObjects());
}
BENCHMARK(BareBullet)->Unit(benchmark::kMicrosecond);

void ThroughPhysicsWorld(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / "doubledrop-bench-physics";
    engine::Engine engine(std::move(config));
    auto& physics = engine.AddModule<engine::PhysicsWorld>(engine.GetWorld());
    boardscene::BuildBoard(engine.GetWorld());
    const auto plans = boardscene::Pile(RestingPile());
    const auto pile = boardscene::BuildPile(engine.GetWorld(), plans);
    // Steps the module directly instead of running the engine, here and in the timed loop, so the
    // rest of an engine frame is not measured.
    for (int i = 0; i < kSettleSteps; ++i)
        physics.FixedStep(kStep);
    std::vector<float> heights;
    for (engine::GameObject* go : pile)
        heights.push_back(go->GetTransform().Position().y);
    const float dropFrom = PileTop(plans, heights) + kDropHeight;
    engine::GameObject& dropped = boardscene::BuildBody(engine.GetWorld(), DroppedBody());
    auto& body = *dropped.GetComponent<engine::Rigidbody>();
    int step = 0;
    for (auto _ : state) {
        if (step++ % kDropEvery == 0) {
            // The move goes through the Transform, not Bullet, so carrying it over to the
            // simulation is part of the measured cost.
            dropped.GetTransform().SetPosition({0.3f, dropFrom, 0.0f});
            body.SetVelocity(engine::Vector3(0.0f));
            body.SetAngularVelocity(engine::Vector3(0.0f));
        }
        physics.FixedStep(kStep);
    }
    state.counters["bodies"] = static_cast<double>(physics.BulletBodyCount());
}
BENCHMARK(ThroughPhysicsWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
