// The object templates of the game, provided under "Prefabs/...": the numbered bodies, the two
// special balls, the merge effect, the scene segment and the classic tile.
#pragma once

namespace app::layout {

// Board geometry, in the frame of one scene segment (the segment's root at y = 0).
struct Board {
    static constexpr float kInnerHalfWidth = 2.5f;
    static constexpr float kWallThickness = 0.6f;
    static constexpr float kTop = 9.4f;
    static constexpr float kBottom = -3.4f;
    static constexpr float kBarrierY = -3.1f;
    static constexpr float kSpawnY = 6.6f;
    static constexpr float kBodyMass = 4.0f;
    static constexpr float kWallDepth = 1.2f;
    static constexpr float kPlankThickness = 0.4f;  // the planks; their top face is the floor
    // How far the colliders of the walls, the top beam and the barrier reach back from the faces
    // the bodies touch (and past their ends, and in front of and behind the board). A body
    // pressed into a slab beyond its middle is pushed out at the far side: the bottom of a tall
    // pile presses small bodies a quarter of a unit into the walls and the barrier, as deep as
    // thin slabs are thick. Only the faces inside the board are ever reached.
    static constexpr float kColliderDepth = 2.0f;
    static constexpr float FloorY() { return kBarrierY + kPlankThickness * 0.5f; }
    // The barrier's lock hangs under the planks, so it never covers the bottom row.
    static constexpr float kPlankHalfHeight = 0.18f;
    static constexpr float kLockHalf = 0.9f;
    static constexpr float LockY() { return kBarrierY - kPlankHalfHeight - kLockHalf - 0.05f; }
    static constexpr float LockBottom() { return LockY() - kLockHalf; }
    // The classic 4 × 4 board (orthographic view).
    static constexpr float kClassicCentreY = 2.6f;
    static constexpr float kClassicPitch = 1.1f;
    static constexpr float kClassicHalf = 2.45f;
};

// Named layers and the primitive meshes the templates use.
void RegisterLayersAndMeshes();
void RegisterPrefabs();

}  // namespace app::layout
