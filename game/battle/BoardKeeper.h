// The last guard of the board's frame. The walls and the barrier are deep enough that nothing
// passes through them, but the bottom of a full board, swinging under the weight above it, can
// still press a small body's centre past a wall's face or under the barrier's top for a step.
// A body found so is put back just inside, with a warning each time, before it can be lost.
#pragma once

#include "engine/core/Math.h"

namespace game {

class Cube;
class SceneObjItem;
struct BoardLimits;

class BoardKeeper {
public:
    // How far a body reaches from its centre along x and y: a ball its radius, a box the
    // projection of its turned half extents.
    static engine::Vector2 Reach(const Cube& body);
    // Puts each free body of the board whose centre lies past a wall's inner face, or under the
    // top of the lowest segment's closed barrier, back with its centre just inside that face;
    // returns how many were put back.
    static int KeepInside(const BoardLimits& room, const SceneObjItem& lowest);
};

}  // namespace game
