// How Rigidbody::AddForce interprets its vector.
#pragma once

namespace engine {

enum class ForceMode {
    Force,           // newtons, over the next step: velocity changes by F * dt / mass
    Acceleration,    // units/s², over the next step, whatever the mass: a * dt
    Impulse,         // newton-seconds, at once: J / mass
    VelocityChange,  // units/s, at once, whatever the mass
};

}  // namespace engine
