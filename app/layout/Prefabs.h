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
    static constexpr float kPlankThickness = 0.4f;  // the barrier's colliders
};

// Named layers and the primitive meshes the templates use.
void RegisterLayersAndMeshes();
void RegisterPrefabs();

}  // namespace app::layout
