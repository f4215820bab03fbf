// SDL events to engine input events. Positions become drawable pixels from the bottom-left
// corner, y up: mouse positions arrive in window points (fewer than pixels on high-DPI
// screens), touch positions as fractions of the window.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Input.h"

namespace engine {

struct SurfaceMetrics {
    int windowWidth = 1;  // points
    int windowHeight = 1;
    int drawableWidth = 1;  // pixels
    int drawableHeight = 1;
};

// The input event for an SDL event, or nothing for events the game does not take as input:
// other buttons and keys, key repeats, and the mouse events SDL makes up from touches (the
// touch itself already counts). Keys are named by what they print (SDL's key codes), so A/D
// and W/S follow the keyboard's layout.
std::optional<InputEvent> ConvertSdlEvent(const SDL_Event& event, const SurfaceMetrics& metrics);

// A window point (top-left origin, y down) in drawable pixels, y up.
Vector2 WindowPointToPixels(float x, float y, const SurfaceMetrics& metrics);

}  // namespace engine
