// How the physics world is tuned. The defaults are chosen for the board modes: up to ~120 boxes
// and spheres of 0.5 to 2.0 units and mass ~1, piled in a narrow vertical board and stepped at a
// fixed 0.02 s. Piles there must come to rest and stay at rest, a body dropped from the top
// must land without bouncing, and small fast bodies must not pass through walls.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // --- Solver -------------------------------------------------------------------------------
    // Sequential-impulse passes per step. A pile is a long chain of contacts: the weight of the
    // top bodies reaches the floor only after enough passes, and with too few the lower bodies
    // sink and push back (jitter). 20 holds a pile of ~40 bodies steady; more costs time
    // linearly.
    int solverIterations = 20;
    // Penetrations deeper than the threshold are resolved by moving the bodies apart (split
    // impulse), which adds no velocity: a deep overlap never turns into a bounce. Shallower
    // ones, the everyday resting contacts, are resolved through velocity, which is stiffer:
    // under the weight of a tall pile, positional correction alone lets bodies sink into each
    // other a little more every step. A world whose piles press deeper than the threshold (a
    // strong gravity, a long step) is better off without it: there it carries none of the
    // pile's weight from one step to the next.
    bool splitImpulse = true;
    float splitImpulsePenetrationThreshold = -0.02f;
    // Share of a penetration corrected per step, both ways. Higher values get bodies out of
    // each other sooner but throw squeezed bodies about, through thin walls even.
    float contactErp = 0.2f;
    // Contacts with scenery (walls, floors: what never moves) are solved after those between
    // moving bodies (see ContactSolver): what the passes leave unsettled in a tall pile then
    // pushes bodies into each other, not the bottom of the pile into the floor.
    bool solveSceneryLast = true;
    // Penetration the solver leaves alone. Resting bodies sink this far and stay there, so their
    // contact points persist from step to step instead of flickering in and out (which would
    // throw away warm starting and make piles creep).
    float linearSlop = 0.002f;
    // Contact points hold on to where they touched while friction holds, and the solver pulls
    // them back there (by `frictionErp` per step): resting bodies are held in place rather than
    // only slowed, which is what stops a pile from creeping while it is awake.
    bool frictionAnchors = true;
    float frictionErp = 0.2f;
    // Share of the last step's impulses the solver starts from; high values are what lets a pile
    // carry its weight from one step to the next.
    float warmstartingFactor = 0.9f;

    // --- Contacts and materials ---------------------------------------------------------------
    // Collision margin of boxes, capsules and hulls. Boxes keep their outer size (the margin is
    // taken inside); small scaled shapes get a proportionally smaller margin.
    float collisionMargin = 0.02f;
    // Rolling and spinning resistance of round bodies (spheres, capsules), as a length: a ball
    // holds on a slope up to atan(rollingFriction / radius). Without it a ball wedged in a pile
    // rolls and spins in place for ever and never falls asleep; a ball of radius 0.35 rolling
    // on the flat at 2 units/s still takes about two seconds to stop.
    float rollingFriction = 0.05f;
    float spinningFriction = 0.05f;
    // A pair counts as touching (for collision and trigger callbacks) when a contact point is at
    // most this far apart; negative distances are penetrations.
    float contactReportDistance = 0.01f;

    // --- Rest ---------------------------------------------------------------------------------
    // A body slower than both of these (units/s, rad/s) loses nearly all of its velocity at the
    // start of each step: what is left of a resting contact's solver noise, which would
    // otherwise add up to creep. Anything really moving is far faster. Zero turns it off.
    float restingSpeed = 0.05f;
    float restingSpin = 0.1f;
    // A body below both speeds for `timeToSleep` seconds falls asleep, with everything it
    // touches: asleep, a pile costs nothing and cannot drift. A touch, a force, a velocity or a
    // move by code wakes it.
    float linearSleepThreshold = 0.12f;
    float angularSleepThreshold = 0.2f;
    float timeToSleep = 0.6f;

    // --- Continuous collision -----------------------------------------------------------------
    // A body moving more than this fraction of its smallest half-extent in one step is swept
    // ahead with a sphere of the second fraction of it: Bullet then stops it where the sphere
    // first touches (it cannot skip through a wall) and adds a speculative contact (it does not
    // sink into what it lands on and get pushed back out). The sphere stays just inside the
    // body, so what is left to sink is a fiftieth of its half-size at most. A body dropped
    // from 12 units moves ~0.3 per step, more than the half-size of the smallest body.
    float ccdMotionThresholdFactor = 0.1f;
    float ccdSweptSphereFactor = 0.98f;

    // --- Worlds apart ---------------------------------------------------------------------------
    // Layers (bit n for layer n) whose bodies are simulated in a Bullet world of their own, one
    // world per layer: they meet only bodies of the same layer, and nothing they do (bodies
    // coming and going, contacts, solver passes) can change a bit of what the other bodies do.
    // A preview stage beside a deterministic board lives on such a layer. Ray casts see them
    // only when the mask names their layer.
    std::uint32_t isolatedLayers = 0;

    // --- Queries ------------------------------------------------------------------------------
    bool queriesHitTriggers = true;
    // Length of a ray asked for with an infinite (or larger) distance.
    float maxRayDistance = 10000.0f;
};

}  // namespace engine
