// The pointer events a component can receive: implement the interface and the event system
// calls it on the nearest such component up the tree from the object under the pointer.
//
//     class Pad : public engine::Component, public engine::ui::IPointerDownHandler {
//         void OnPointerDown(engine::ui::PointerEventData& e) override { ... }
//     };
#pragma once

namespace engine::ui {

struct PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// At the press, on the object that would receive drags.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

// Once the pointer has moved past the drag threshold since the press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// The keyboard's or a controller's press (Return, Space, A) on the control that has the focus.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

// Left or Right (keys, d-pad, stick) on the control that has the focus, for a control that is
// set sideways (a slider): -1 or +1. Up and Down still move the focus.
class IAdjustHandler {
public:
    virtual ~IAdjustHandler() = default;
    virtual void OnAdjust(int direction) = 0;
};

}  // namespace engine::ui
