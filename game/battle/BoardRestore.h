// What of a saved board one scene segment can hold. The saved board comes from the archive, which
// is outside input: a body far outside the walls, of a level the game cannot show, or one of a
// hundred thousand piled on one spot would be restored as it stands and saved back for ever. Only
// bodies that fit are restored; the rest are counted by reason for the log.
#pragma once

#include <functional>
#include <vector>

#include "game/data/CubeInfo.h"

namespace game {

// The room inside one segment, in the segment's own frame (its root at y = 0). Scene data: the
// layout that builds the segment sets it; the defaults are those of the shipped layout.
struct BoardLimits {
    float halfWidth = 2.5f;  // from the board's centre line to the inner face of either wall
    float floor = -2.9f;     // the top face of the barrier planks
    float top = 9.4f;        // the lower face of the top beam
    float halfDepth = 0.6f;  // the walls reach this far in front of and behind the board's plane
};

class BoardRestore {
public:
    // How far a saved body may reach into a wall, the floor or a neighbour and still be restored.
    // Resting bodies press slightly into what they lie on, and the board is saved the moment a
    // merge grows a body where its smaller self lay (half a size step, 0.05, in every direction);
    // restored, physics pushes it back out.
    static constexpr float kTolerance = 0.1f;
    // How close the centres of two restored bodies (inscribed radii r1, r2) may lie: neither
    // centre inside the other body. Play leaves neighbours pressed deep into each other: a
    // merge's mover grows on its partner while the pile presses around it (0.18 deep between a 4
    // and a 2), a small ball squeezed into a corner under a tall pile (0.25 between a 4 and a 2);
    // the board is saved in such a moment, and dropping the body would lose it. Restored, the
    // solver pushes each back out on its own side. A body piled on another's centre is refused.
    static float ClosestCentres(float r1, float r2);

    struct Result {
        std::vector<CubeInfo> kept;
        int outside = 0;  // not inside the walls, above the floor and under the top beam
        int level = 0;    // a level the visuals do not know, or one the size rule makes nothing of
        int noRoom = 0;   // on top of a body kept before it
        int Dropped() const { return outside + level + noRoom; }
    };

    // The saved bodies (y in the frame of the first segment) that fit, in their saved order.
    // `sizeOf` is the size rule: the edge (or diameter) of a body of a level.
    static Result Filter(const std::vector<CubeInfo>& saved, const BoardLimits& limits,
                         const std::function<float(int)>& sizeOf);
};

}  // namespace game
