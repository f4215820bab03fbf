/*
 * Turns SDL's game-controller events into engine input events and holds the handles of the
 * connected pads. Translate sorts the events: a pad plugged in or pulled out goes through Open or
 * Close, which keep m_open in step and report PadAdded or PadRemoved, while buttons and the left
 * stick are converted without touching m_open. An event names its pad by the instance id, the same
 * key m_open uses. Rumble walks that map, so it reaches only pads that were opened and not yet
 * closed.
 */
#include "engine/platform/SdlGamepads.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A button that is not listed, such as a stick click or the guide button, gives nothing, and
// Translate then adds no event for it.
std::optional<GamepadButton> ConvertButton(Uint8 button) {
    using B = GamepadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return B::A;
        case SDL_CONTROLLER_BUTTON_B:
            return B::B;
        case SDL_CONTROLLER_BUTTON_X:
            return B::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return B::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return B::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return B::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return B::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return B::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return B::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return B::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return B::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return B::DpadRight;
        default:
            return std::nullopt;
    }
}

// SDL's axes run from -32768 to 32767 with y down; the engine's from -1 to 1 with y up.
std::optional<InputEvent> ConvertAxis(const SDL_ControllerAxisEvent& a) {
    if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return std::nullopt;
    InputEvent e;
    e.type = InputEvent::Type::PadAxis;
    e.device = static_cast<int>(a.which);
    // Dividing by 32767 makes a full push to the right exactly 1; the other end, -32768, comes to
    // about -1.00003 and is clamped to -1.
    const float v = std::clamp(static_cast<float>(a.value) / 32767.0f, -1.0f, 1.0f);
    e.axis = a.axis == SDL_CONTROLLER_AXIS_LEFTX ? GamepadAxis::LeftX : GamepadAxis::LeftY;
    // A stick pushed fully up reads -32768, so v is -1 and the event's value is 1.
    e.value = a.axis == SDL_CONTROLLER_AXIS_LEFTY ? -v : v;
    return e;
}

InputEvent DeviceEvent(InputEvent::Type type, SDL_JoystickID id) {
    InputEvent e;
    e.type = type;
    e.device = static_cast<int>(id);
    return e;
}

}  // namespace

SdlGamepads::SdlGamepads() {
    // Without the subsystem the game still plays with the keyboard and the pointer.
    m_available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_available)
        Log::Warning(std::string("SDL: game controllers are not available: ") + SDL_GetError());
}

// The handles belong to the subsystem, so they are closed before it is let go. SDL counts its
// inits, so only one that succeeded is paired with a quit.
SdlGamepads::~SdlGamepads() {
    for (auto& [id, controller] : m_open)
        SDL_GameControllerClose(controller);
    if (m_available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The device index is only a place in SDL's current list and can shift as pads come and go, so the
// pad is filed under its instance id, which stays the same while it is connected.
void SdlGamepads::Open(int deviceIndex, std::vector<InputEvent>& out) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("SDL: cannot open a game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (m_open.contains(id)) {
        // Already ours (SDL counts references, so this one is let go again).
        SDL_GameControllerClose(controller);
        return;
    }
    m_open[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("SDL: game controller connected: ") + (name ? name : "unnamed"));
    out.push_back(DeviceEvent(InputEvent::Type::PadAdded, id));
}

void SdlGamepads::Close(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = m_open.find(id);
    // A pad that failed to open has no entry here, so a PadRemoved is sent only for a pad that was
    // announced with PadAdded.
    if (it == m_open.end()) return;
    SDL_GameControllerClose(it->second);
    m_open.erase(it);
    Log::Info("SDL: game controller disconnected");
    // Whatever it held is let go with it.
    out.push_back(DeviceEvent(InputEvent::Type::PadRemoved, id));
}

bool SdlGamepads::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in this field for an added pad, but an instance id for a
            // removed one.
            Open(event.cdevice.which, out);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (auto button = ConvertButton(event.cbutton.button)) {
                InputEvent e = DeviceEvent(event.type == SDL_CONTROLLERBUTTONDOWN
                                               ? InputEvent::Type::PadButtonDown
                                               : InputEvent::Type::PadButtonUp,
                                           event.cbutton.which);
                e.button = *button;
                out.push_back(e);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (auto e = ConvertAxis(event.caxis)) out.push_back(*e);
            return true;
        default:
            return false;
    }
}

int SdlGamepads::Rumble(float low, float high, int milliseconds) {
    // Clamped before scaling so that the product fits 16 bits: 0.5 gives 32767 (the fraction is
    // cut off), and 1 or more gives 65535.
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    int rumbled = 0;
    for (const auto& [id, controller] : m_open) {
        // SDL returns 0 when the pad took the rumble. A negative duration becomes 0, where the
        // bare cast would turn it into a huge unsigned one.
        if (SDL_GameControllerRumble(controller, motor(low), motor(high),
                                     static_cast<Uint32>(std::max(0, milliseconds))) == 0)
            ++rumbled;
    }
    return rumbled;
}

}  // namespace engine
