// Game controllers through SDL's game-controller layer, which maps every known pad to one layout
// (A at the bottom, B on the right, a d-pad, two sticks). Each controller is opened when it is
// plugged in (those present at the start arrive as plugged in too) and closed when it goes; its
// buttons and left stick become engine input events tagged with its instance id.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when `event` is a controller's (it is then taken, whether or not it makes input:
    // the right stick and the triggers make none); its input events are appended to `out`.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    int OpenCount() const { return static_cast<int>(m_open.size()); }
    // Rumbles every open controller that can, its two motors at `low` and `high` (0 to 1) for
    // `milliseconds`; how many took it.
    int Rumble(float low, float high, int milliseconds);

private:
    void Open(int deviceIndex, std::vector<InputEvent>& out);
    void Close(SDL_JoystickID id, std::vector<InputEvent>& out);

    bool m_available = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_open;
};

}  // namespace engine
