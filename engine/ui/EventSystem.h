// Turns pointer input into UI events. Install one per engine before the first frame:
//
//     engine.AddModule<engine::ui::EventSystem>();
//
// Each frame, after input sampling and before any Update, it follows every pointer (the mouse as
// pointer -1, each finger by its fingerId), finds the topmost raycast target under it across all
// canvases, and sends pointer down, up, click (a release over the object that took the press),
// enter and exit, and begin-drag, drag and end-drag once the pointer has moved pixelDragThreshold
// pixels from where it was pressed. Each event goes to the nearest component up the tree from the
// object hit that implements the handler. Components' Update can then ask IsPointerOverGameObject
// to tell taps on the UI from taps on the game.
//
// It also keeps the keyboard focus (see Selectable and KeyboardFocus): Tab and Shift+Tab (or a
// controller's shoulders) go through the reachable controls in reading order, the arrows (or a
// d-pad or stick) go to the nearest one that way, and Return, Space or a controller's A press the
// focused one. The player is "at the keys" from any key or controller press until a pointer
// presses; only then does the focus show, and when the control that had it goes away (its
// panel closed or was covered) the first control of what is now on screen takes it. A press the
// focus answered is used: the game does not see it in the same frame.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class EventSystem : public EngineModule {
public:
    static constexpr int kMousePointerId = -1;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running engine, or null when none is installed.
    static EventSystem* Current();

    // Pixels a pressed pointer must move before a drag begins.
    int PixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }

    // Whether that pointer is over a UI raycast target this frame (pass Input::GetTouch(i)
    // .fingerId for a touch; a finger lifted this frame still counts where it was lifted).
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // Every raycast target under the screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // What is known about a pointer that is down or (the mouse) present; null otherwise.
    const PointerEventData* GetPointerEventData(int pointerId) const;

    // The control that has the keyboard focus, or null.
    Selectable* Selected() const { return m_selected.Get(); }
    // Gives the focus to `control` (null takes it away). The control that had it gets it back
    // once `control` is covered or gone and it is on screen again.
    void SetSelected(Selectable* control);
    bool KeyboardActive() const { return m_keyboardActive; }

    void BeforeUpdate() override;

private:
    enum class Action { None, Press, Release };

    void Select(Selectable* control);
    void Remember(Selectable& lost);
    void ProcessNavigation();
    void FocusWhatIsShown();
    static bool IsNavigationPress();
    bool NavigateByTab(Selectable* current);
    bool NavigateByDirection(Selectable* current);
    bool Submit(Selectable* current);
    void ProcessMouse();
    void ProcessTouches();
    void ReleaseLostTouches(const std::vector<int>& seen);
    void Step(PointerEventData& data, Vector2 position, Action action);
    void UpdateRaycast(PointerEventData& data) const;
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void ExitAll(PointerEventData& data);
    bool ShouldStartDrag(const PointerEventData& data) const;

    // The last hit of each pointer, reused while it stays put over an unchanged UI.
    struct CachedHit {
        Vector2 position{0.0f};
        std::uint64_t version = 0;
        RaycastResult hit;
    };
    mutable std::map<int, CachedHit> m_lastHits;
    std::map<int, PointerEventData> m_pointers;
    std::map<int, bool> m_overThisFrame;
    int m_dragThreshold = 10;
    bool m_mouseHeld = false;
    Ref<Selectable> m_selected;
    // Controls that lost the focus because something covered or hid them, oldest first.
    static constexpr std::size_t kLostFocusKept = 8;
    std::vector<Ref<Selectable>> m_lostFocus;
    bool m_keyboardActive = false;
    std::uint64_t m_focusedForVersion = 0;
};

}  // namespace engine::ui
