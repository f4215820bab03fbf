// Engine fixture of the tween tests: objects to animate and readable vector checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace glm {
// GoogleTest finds PrintTo through the namespace of the argument's type, so these overloads have
// to live in glm. Without them a failed comparison would not print readable components.
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
}  // namespace glm

namespace tweentest {

// Common base of the tween suites, adding a quick way to make an object on top of the engine set
// up by EngineTest.
class TweenTest : public testsupport::EngineTest {
protected:
    // The object belongs to the world, so the reference is good only as long as the object exists.
    // Names may repeat, as several tests spawn two objects with the default one.
    engine::Transform& Spawn(engine::Vector3 position = engine::Vector3(0.0f),
                             const std::string& name = "cube") {
        engine::GameObject& object = World().CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        return object.GetTransform();
    }
};

// Compares axis by axis, not by distance: each component may be off by up to the tolerance, the
// limit included. A NaN in either vector fails, since no comparison with it holds.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), engine::Vector3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation: q and -q both qualify.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual,
                                               engine::Quaternion expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // limit lets through rotations up to about half a degree apart. The Euler angles below serve
    // only the failure message.
    if (std::fabs(glm::dot(actual, expected)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    const engine::Vector3 a = engine::EulerFromQuaternion(actual);
    const engine::Vector3 e = engine::EulerFromQuaternion(expected);
    return ::testing::AssertionFailure()
           << "euler (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x << ", " << e.y
           << ", " << e.z << ")";
}

}  // namespace tweentest
