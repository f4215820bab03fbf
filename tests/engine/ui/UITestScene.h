// Fixture for UI tests: a headless engine with an event system, helpers that build canvases and
// layout rectangles, and pointer input injected a frame at a time. The screen is 540 x 960, so a
// canvas scales its 1080 x 1920 reference by 0.5 and canvas point (x, y) from the centre is screen
// pixel (270 + x / 2, 480 + y / 2).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace uitest {

inline engine::ui::RectTransform& Rt(engine::GameObject& go) {
    return static_cast<engine::ui::RectTransform&>(go.GetTransform());
}

inline engine::GameObject& CreateNode(engine::World& world, const std::string& name,
                                      engine::Transform* parent, engine::Vector2 size,
                                      engine::Vector2 anchoredPosition = engine::Vector2(0.0f)) {
    auto& go = world.CreateGameObject(name, parent, std::make_unique<engine::ui::RectTransform>());
    Rt(go).SetSizeDelta(size);
    Rt(go).SetAnchoredPosition(anchoredPosition);
    return go;
}

inline engine::ui::Canvas& CreateCanvas(engine::World& world, const std::string& name,
                                        int sortingOrder = 0) {
    auto& go = world.CreateGameObject(name, nullptr, std::make_unique<engine::ui::RectTransform>());
    auto& canvas = go.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

// Screen pixel of a canvas point given from the canvas centre in reference units.
inline engine::Vector2 ScreenOf(engine::Vector2 canvasPoint) {
    return engine::Vector2(270.0f, 480.0f) + canvasPoint * 0.5f;
}

class UITest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events = &Engine().AddModule<engine::ui::EventSystem>();
    }

    engine::ui::Canvas& MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        return CreateCanvas(World(), name, sortingOrder);
    }
    engine::GameObject& Node(const std::string& name, engine::Component& parent,
                             engine::Vector2 size, engine::Vector2 pos = engine::Vector2(0.0f)) {
        return CreateNode(World(), name, &parent.GetTransform(), size, pos);
    }
    engine::GameObject& Node(const std::string& name, engine::GameObject& parent,
                             engine::Vector2 size, engine::Vector2 pos = engine::Vector2(0.0f)) {
        return CreateNode(World(), name, &parent.GetTransform(), size, pos);
    }

    static void Inject(engine::InputEvent::Type type, engine::Vector2 screen, int finger = 0) {
        engine::InputEvent e;
        e.type = type;
        e.position = screen;
        e.fingerId = finger;
        engine::Input::Inject(e);
    }
    // Mouse actions at screen pixels, one frame each.
    void MouseDown(engine::Vector2 p) { Step(engine::InputEvent::Type::PointerDown, p); }
    void MouseMove(engine::Vector2 p) { Step(engine::InputEvent::Type::PointerMove, p); }
    void MouseUp(engine::Vector2 p) { Step(engine::InputEvent::Type::PointerUp, p); }
    void Click(engine::Vector2 p) {
        MouseDown(p);
        MouseUp(p);
    }
    void TouchDown(int finger, engine::Vector2 p) {
        Step(engine::InputEvent::Type::TouchDown, p, finger);
    }
    void TouchMove(int finger, engine::Vector2 p) {
        Step(engine::InputEvent::Type::TouchMove, p, finger);
    }
    void TouchUp(int finger, engine::Vector2 p) {
        Step(engine::InputEvent::Type::TouchUp, p, finger);
    }
    void Step(engine::InputEvent::Type type, engine::Vector2 p, int finger = 0) {
        Inject(type, p, finger);
        RunFrames(1);
    }

    engine::ui::EventSystem* events = nullptr;
};

}  // namespace uitest
