/*
 * Turns one SDL event into at most one engine input event and keeps no state between calls.
 * ConvertSdlEvent chooses by event type: mouse events go through Pointer and WindowPointToPixels,
 * touches through Finger, keys through ConvertKey. The metrics passed in set the scale of every
 * position, so they must match the window's present size.
 */
#include "engine/platform/SdlEventConversion.h"

#include <algorithm>

namespace engine {
namespace {

// Two SDL keys can share one engine key: the back key counts as Escape and the keypad's Enter as
// Return.
std::optional<KeyCode> ConvertKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_s:
            return KeyCode::S;
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> Pointer(InputEvent::Type type, int x, int y, const SurfaceMetrics& m) {
    InputEvent e;
    e.type = type;
    e.position = WindowPointToPixels(static_cast<float>(x), static_cast<float>(y), m);
    return e;
}

std::optional<InputEvent> Finger(InputEvent::Type type, const SDL_TouchFingerEvent& f,
                                 const SurfaceMetrics& m) {
    InputEvent e;
    e.type = type;
    e.fingerId = static_cast<int>(f.fingerId);
    // Touches skip the window size, being fractions already. On a 1080 x 1920 drawable, (0.5,
    // 0.25) becomes (540, 1440).
    e.position = Vector2(f.x * static_cast<float>(m.drawableWidth),
                         (1.0f - f.y) * static_cast<float>(m.drawableHeight));
    return e;
}

}  // namespace

Vector2 WindowPointToPixels(float x, float y, const SurfaceMetrics& m) {
    // The floor of 1 keeps a zero-sized window from dividing by zero. With a 540 x 960 window on a
    // 1080 x 1920 drawable both factors are 2, so the point (100, 200) lands at (200, 1520).
    const float sx =
        static_cast<float>(m.drawableWidth) / static_cast<float>(std::max(m.windowWidth, 1));
    const float sy =
        static_cast<float>(m.drawableHeight) / static_cast<float>(std::max(m.windowHeight, 1));
    return {x * sx, static_cast<float>(m.drawableHeight) - y * sy};
}

std::optional<InputEvent> ConvertSdlEvent(const SDL_Event& event, const SurfaceMetrics& m) {
    using T = InputEvent::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // Press and release pass the same test, so a dropped press leaves no lone release
            // behind.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Pointer(event.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, b.x,
                           b.y, m);
        }
        case SDL_MOUSEMOTION:
            // Moves are reported whether or not a button is held.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return Pointer(T::PointerMove, event.motion.x, event.motion.y, m);
        case SDL_FINGERDOWN:
            return Finger(T::TouchDown, event.tfinger, m);
        case SDL_FINGERMOTION:
            return Finger(T::TouchMove, event.tfinger, m);
        case SDL_FINGERUP:
            return Finger(T::TouchUp, event.tfinger, m);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key therefore gives one Key event, then one KeyUp when it is let go.
            if (event.key.repeat != 0) return std::nullopt;
            const auto key = ConvertKey(event.key.keysym.sym);
            if (!key) return std::nullopt;
            InputEvent e;
            e.type = event.type == SDL_KEYDOWN ? T::Key : T::KeyUp;
            e.key = *key;
            // Taken from the modifier state stored in the event itself; either Shift key counts.
            e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            return e;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
