// Tests of the physics module run through the engine: a headless engine at 1/60 s per frame
// with the physics world installed, and builders for the usual bodies.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

using engine::GameObject;
using engine::Vector3;

class PhysicsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallPhysics();
    }

    void InstallPhysics() { m_physics = &Engine().AddModule<engine::PhysicsWorld>(World()); }
    // Starts a fresh engine (and physics world), for runs that must not share anything.
    void Restart() {
        StartEngine();
        InstallPhysics();
    }

    engine::PhysicsWorld& Physics() { return *m_physics; }

    // Runs whole frames until `steps` more physics steps have run (at 60 frames and 50 steps a
    // second, no frame runs two).
    void Step(int steps) {
        const std::uint64_t target = m_physics->StepCount() + static_cast<std::uint64_t>(steps);
        while (m_physics->StepCount() < target)
            RunFrames(1);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

    // A static box whose top face is at y = top.
    GameObject& Floor(float top = 0.0f, Vector3 size = {20.0f, 1.0f, 20.0f}) {
        GameObject& go = World().CreateGameObject("Floor");
        go.GetTransform().SetPosition({0.0f, top - size.y * 0.5f, 0.0f});
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        return go;
    }

    GameObject& Ball(Vector3 position, float radius = 0.5f, bool withBody = true) {
        GameObject& go = World().CreateGameObject("Ball");
        go.GetTransform().SetPosition(position);
        go.AddComponent<engine::SphereCollider>().SetRadius(radius);
        if (withBody) go.AddComponent<engine::Rigidbody>();
        return go;
    }

    GameObject& Cube(Vector3 position, float size = 1.0f, bool withBody = true) {
        GameObject& go = World().CreateGameObject("Cube");
        go.GetTransform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(size));
        if (withBody) go.AddComponent<engine::Rigidbody>();
        return go;
    }

    static engine::Rigidbody& Body(GameObject& go) { return *go.GetComponent<engine::Rigidbody>(); }
    static Vector3 Position(GameObject& go) { return go.GetTransform().Position(); }

    engine::PhysicsWorld* m_physics = nullptr;
};

// Names parameterised cases after their `name` field.
struct ByName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

// Records every contact callback its object receives, with the step it came in.
class ContactLog : public engine::Component {
public:
    enum class Kind { Enter, Stay, Trigger };
    struct Entry {
        Kind kind;
        std::uint64_t step;
        GameObject* other;
        engine::Collider* otherCollider;
        engine::Rigidbody* otherBody;
        Vector3 relativeVelocity;
        std::vector<engine::ContactPoint> contacts;
        int sequence = 0;  // order among all callbacks of the test
    };

    // Numbers callbacks in the order they happen, across objects.
    static int NextSequence() {
        static int sequence = 0;
        return ++sequence;
    }

    void OnCollisionEnter(const engine::Collision& c) override { Record(Kind::Enter, c); }
    void OnCollisionStay(const engine::Collision& c) override { Record(Kind::Stay, c); }
    void OnTriggerStay(engine::Collider& other) override {
        Add({Kind::Trigger, Step(), &other.GetGameObject(), &other, nullptr, Vector3(0.0f), {}});
    }

    // Entries about `other` (compared by address: only while it lives).
    std::vector<Entry> With(const GameObject& other) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.other == &other) out.push_back(e);
        return out;
    }
    int Count(Kind kind) const {
        int n = 0;
        for (const Entry& e : entries)
            if (e.kind == kind) ++n;
        return n;
    }

    std::vector<Entry> entries;
    // Also written here, which outlives the log when its object is destroyed.
    std::vector<Entry>* mirror = nullptr;

private:
    void Add(Entry entry) {
        entry.sequence = NextSequence();
        if (mirror) mirror->push_back(entry);
        entries.push_back(std::move(entry));
    }
    static std::uint64_t Step() { return engine::PhysicsWorld::Current()->StepCount(); }
    void Record(Kind kind, const engine::Collision& c) {
        Add({kind, Step(), c.gameObject, c.collider, c.rigidbody, c.relativeVelocity,
             c.Contacts()});
    }
};

}  // namespace physicstest
