#include "engine/core/Input.h"

#include <algorithm>

namespace engine {
namespace {

struct InputState {
    bool held = false;
    bool down = false;
    bool up = false;
    Vector2 position{0.0f};
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown;
    std::vector<InputEvent> queued;
    std::vector<InputEvent> frameEvents;
    bool multiTouch = true;
    int primaryFinger = -1;
};

InputState g_input;

Touch* FindTouch(int fingerId) {
    for (auto& t : g_input.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            g_input.held = true;
            g_input.down = true;
            g_input.position = e.position;
            break;
        case T::PointerMove:
            g_input.position = e.position;
            break;
        case T::PointerUp:
            g_input.held = false;
            g_input.up = true;
            g_input.position = e.position;
            break;
        case T::TouchDown: {
            if (!g_input.multiTouch && !g_input.touches.empty()) break;
            if (FindTouch(e.fingerId)) break;
            g_input.touches.push_back(
                Touch{e.fingerId, e.position, Vector2(0.0f), TouchPhase::Began});
            if (g_input.primaryFinger < 0) {
                g_input.primaryFinger = e.fingerId;
                g_input.held = true;
                g_input.down = true;
                g_input.position = e.position;
            }
            break;
        }
        case T::TouchMove: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.fingerId == g_input.primaryFinger) g_input.position = e.position;
            break;
        }
        case T::TouchUp: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            if (e.fingerId == g_input.primaryFinger) {
                g_input.primaryFinger = -1;
                g_input.held = false;
                g_input.up = true;
                g_input.position = e.position;
            }
            break;
        }
        case T::Key:
            g_input.keysDown.push_back(e.key);
            break;
    }
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && g_input.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && g_input.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && g_input.up;
}
Vector2 Input::MousePosition() {
    return g_input.position;
}

int Input::TouchCount() {
    return static_cast<int>(g_input.touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return g_input.touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    return g_input.touches;
}

bool Input::GetKeyDown(KeyCode key) {
    return std::find(g_input.keysDown.begin(), g_input.keysDown.end(), key) !=
           g_input.keysDown.end();
}

bool Input::MultiTouchEnabled() {
    return g_input.multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    g_input.multiTouch = enabled;
}

void Input::Inject(const InputEvent& event) {
    g_input.queued.push_back(event);
}

const std::vector<InputEvent>& Input::FrameEvents() {
    return g_input.frameEvents;
}

void Input::Reset() {
    g_input = InputState{};
}

void Input::Suspend() {
    g_input.held = g_input.down = g_input.up = false;
    g_input.primaryFinger = -1;
    g_input.touches.clear();
    g_input.keysDown.clear();
    g_input.queued.clear();
    g_input.frameEvents.clear();
}

void Input::BeginFrame(const std::vector<InputEvent>& extra) {
    g_input.down = false;
    g_input.up = false;
    g_input.keysDown.clear();
    // Touches that ended last frame are gone; the rest rest until they move.
    std::erase_if(g_input.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : g_input.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
    g_input.frameEvents = std::move(g_input.queued);
    g_input.queued.clear();
    g_input.frameEvents.insert(g_input.frameEvents.end(), extra.begin(), extra.end());
    for (const auto& e : g_input.frameEvents)
        Apply(e);
}

}  // namespace engine
