// One frame of the game (logic, physics, contacts, timers, tweens) with a full board of 120
// resting bodies and one falling, beside one bare Bullet step of the same bodies in the same
// run. A game frame at 60 frames a second runs 0 or 1 physics steps of 0.02 s (5 steps in 6
// frames), so the frame's physics share is 0.83 of a step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "bench/physics/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "tests/support/GameBoot.h"

namespace {

constexpr int kBodies = 120;

// A board mode game with the pile built in and settled.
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
    }

    void Frame() {
        // The falling body goes back up once it has landed, as the next drop would.
        if (++m_frame % 72 == 0 && m_falling) {
            m_falling->GetTransform().SetPosition({0.3f, 6.0f, 0.0f});
            if (auto* b = m_falling->rbody.Get()) b->SetVelocity({0.0f, 0.0f, 0.0f});
        }
        m_engine->Frame();
    }

    // The settled bodies, for the bare Bullet copy.
    std::vector<boardscene::BodyPlan> Plans() const {
        std::vector<boardscene::BodyPlan> plans;
        for (const auto& ref : game::CubeManager::Instance().cubeList) {
            const game::Cube* c = ref.Get();
            if (!c || c == m_falling) continue;
            boardscene::BodyPlan p;
            p.size = c->GetTransform().LocalScale().x;
            p.position = c->GetTransform().Position();
            p.tiltDegrees = c->GetTransform().EulerAngles().z;
            plans.push_back(p);
        }
        return plans;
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
                falling ? engine::Vector3{0.3f, 6.0f, 0.0f}
                        : engine::Vector3{-2.1f + 0.6f * col, -2.5f + 0.62f * row, 0.0f});
            c->OpenRigidbody();
            c->isCollision = !falling;
            if (falling) m_falling = c;
        }
        battle.cube = nullptr;
        battle.isControl = false;
    }

    std::unique_ptr<engine::Engine> m_engine;
    game::Cube* m_falling = nullptr;
    int m_frame = 0;
};

void BM_GameFrame(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state)
        board.Frame();
    state.counters["bodies"] = static_cast<double>(game::CubeManager::Instance().cubeList.size());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_BareBulletStep(benchmark::State& state) {
    std::vector<boardscene::BodyPlan> plans;
    {
        FullBoard board;
        plans = board.Plans();
    }
    boardscene::Board geometry;
    geometry.width = 5.0f;
    geometry.depth = 1.2f;
    geometry.height = 12.8f;
    boardscene::BulletBoard bullet(app::GamePhysicsSettings(), geometry);
    // The same falling body, dropped again at the same pace (every 60 steps = 72 frames).
    boardscene::BodyPlan drop;
    drop.size = 0.6f;
    drop.position = {0.3f, 8.9f, 0.0f};
    plans.push_back(drop);
    btRigidBody* falling = nullptr;
    for (auto& p : plans) {
        if (&p != &plans.back()) p.position.y += 2.9f;  // the bare board's floor is at y = 0
        btRigidBody& body = bullet.AddBody(p);
        // The game's bodies move in the board's plane and turn about z only.
        body.setLinearFactor(btVector3(1, 1, 0));
        body.setAngularFactor(btVector3(0, 0, 1));
        falling = &body;
    }
    auto redrop = [&] {
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(0.3f, 8.9f, 0.0f));
        falling->setWorldTransform(pose);
        falling->setLinearVelocity(btVector3(0, 0, 0));
        falling->setAngularVelocity(btVector3(0, 0, 0));
        falling->activate(true);
    };
    for (int i = 0; i < 500; ++i)
        bullet.Step(0.02f);
    int step = 0;
    for (auto _ : state) {
        if (++step % 60 == 0) redrop();
        bullet.Step(0.02f);
    }
    state.counters["bodies"] = static_cast<double>(plans.size());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
