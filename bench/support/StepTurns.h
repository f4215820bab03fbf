// What a physics step costs through the engine beside what the same step of the same world costs
// in Bullet alone, measured in turns.
//
// Both sides step one Bullet world: the engine's own, with the same bodies, shapes, materials,
// solver, collision algorithms and settings, and the same pile in the same state, its contact
// points and warm starts included. Two worlds built alike would not do: a pile's cost per step
// swings by a quarter with the state chaos leaves it in (two copies of one world were measured
// apart by that much), which a second world does not share with the first. The sides take turns,
// one drop cycle each, so the machine's load (it is shared with builds) falls on both alike, and
// each turn counts the steps it ran: the figures are per physics step on both sides.
#pragma once

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace benchsupport {

// The moving body of `world` nearest to `at`: how a benchmark finds the Bullet body of an object
// it placed through the engine, which keeps its Bullet bodies to itself.
inline btRigidBody& NearestMovingBody(btDiscreteDynamicsWorld& world, const btVector3& at) {
    btRigidBody* nearest = nullptr;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (!body || body->getInvMass() == 0) continue;
        if (!nearest || body->getWorldTransform().getOrigin().distance2(at) <
                            nearest->getWorldTransform().getOrigin().distance2(at))
            nearest = body;
    }
    return *nearest;
}

// The bare side's drop: the body back at `at`, at rest and awake, as the engine puts a dynamic
// body whose Transform was set.
inline void PlaceAtRest(btRigidBody& body, const btVector3& at) {
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(at);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.activate(true);
}

// Exactly one Bullet step of `dt`, `count` times, as the engine steps.
inline std::uint64_t BareSteps(btDiscreteDynamicsWorld& world, int count, float dt) {
    for (int i = 0; i < count; ++i)
        world.stepSimulation(dt, 0, dt);
    return static_cast<std::uint64_t>(count);
}

class StepTurns {
public:
    // `engineName` names the engine side's counters ("game" for the whole game).
    StepTurns(btDiscreteDynamicsWorld& world, std::string engineName)
        : m_world(world), m_engineName(std::move(engineName)) {}

    // One turn of a side: `cycle` runs it and returns the number of physics steps it ran.
    template <class Cycle>
    void EngineTurn(Cycle&& cycle) {
        Turn(m_engine, cycle);
    }
    template <class Cycle>
    void BareTurn(Cycle&& cycle) {
        Turn(m_bare, cycle);
    }

    // `ratio` is the engine side's time per step over the bare one's. Like for like shows in the
    // load counters: the two sides' turns leave the world with the same load.
    void Report(benchmark::State& state) const {
        const double engineStep = m_engine.seconds / static_cast<double>(m_engine.steps);
        const double bareStep = m_bare.seconds / static_cast<double>(m_bare.steps);
        const double turns = static_cast<double>(state.iterations());
        state.counters[m_engineName + "_us_per_step"] = engineStep * 1e6;
        state.counters["bare_us_per_step"] = bareStep * 1e6;
        state.counters["ratio"] = engineStep / bareStep;
        state.counters[m_engineName + "_steps_per_cycle"] =
            static_cast<double>(m_engine.steps) / turns;
        state.counters["bodies"] = static_cast<double>(m_world.getNumCollisionObjects());
        const auto load = [&](const Side& side, const std::string& name) {
            state.counters[name + "_awake"] = side.load.awake / turns;
            state.counters[name + "_points"] = side.load.points / turns;
            state.counters[name + "_pairs"] = side.load.pairs / turns;
        };
        load(m_engine, m_engineName);
        load(m_bare, "bare");
    }

private:
    // How much work the world had at the end of a turn: bodies awake, contact points,
    // broadphase pairs.
    struct Load {
        double awake = 0.0;
        double points = 0.0;
        double pairs = 0.0;
        void Add(btDiscreteDynamicsWorld& world) {
            const btCollisionObjectArray& objects = world.getCollisionObjectArray();
            for (int i = 0; i < objects.size(); ++i)
                if (objects[i]->isActive() && !objects[i]->isStaticOrKinematicObject())
                    awake += 1.0;
            btDispatcher& dispatcher = *world.getDispatcher();
            for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
                points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
            pairs += world.getPairCache()->getNumOverlappingPairs();
        }
    };
    struct Side {
        double seconds = 0.0;
        std::uint64_t steps = 0;
        Load load;
    };

    template <class Cycle>
    void Turn(Side& side, Cycle& cycle) {
        const auto start = std::chrono::steady_clock::now();
        side.steps += cycle();
        side.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        side.load.Add(m_world);
    }

    btDiscreteDynamicsWorld& m_world;
    std::string m_engineName;
    Side m_engine;
    Side m_bare;
};

}  // namespace benchsupport
