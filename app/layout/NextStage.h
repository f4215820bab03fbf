// The HUD's NEXT picture: a small stage far off the board with one body of each kind (a ball and
// a cube, made from the board's own templates), of which the HUD dresses and shows the one the
// mode drops next, and a camera that draws it into a picture the HUD shows. The body is dressed
// as the board dresses its bodies, so NEXT shows exactly what comes: the chosen ball style, the
// plain colour of a colour cube, the number of a number cube.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/GamePanel.h"

namespace app::layout {

struct NextStage {
    // Drawn only by the stage's camera; the bodies have no physics, so the layer needs no name.
    static constexpr int kLayer = 11;
    // Well away from the board and from the shop's stage.
    static constexpr float kX = -200.0f;
    static constexpr const char* kPicture = "RenderTextures/NextStage";
    static constexpr int kPictureSide = 192;
};

// Builds the stage, wires its bodies to the HUD and returns the picture for the HUD to show.
const engine::Texture* MakeNextStage(game::GamePanel& hud);

}  // namespace app::layout
