// The shop screen: its panel on the main canvas and its 3D preview stage, far off the board on a
// layer of its own that is simulated in a physics world of its own and drawn only by the
// stage's camera, into a picture the panel shows.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/ShopPanel.h"

namespace app::layout {

struct ShopStage {
    static constexpr int kLayer = 10;
    static constexpr const char* kLayerName = "ShopStage";
    // Where the stage stands in the world: well away from the board and everything it casts.
    static constexpr float kX = 200.0f;
    static constexpr const char* kPicture = "RenderTextures/ShopStage";
    static constexpr int kPictureWidth = 880;
    static constexpr int kPictureHeight = 480;
};

// Names the stage's layer (the physics settings keep it apart, the board's camera leaves it out).
void RegisterShopLayer();

// Builds the shop's panel under `canvas` and its stage; the caller puts it in the panel order.
game::ShopPanel& MakeShop(engine::Transform* canvas);

}  // namespace app::layout
