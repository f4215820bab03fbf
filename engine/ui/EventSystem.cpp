#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/KeyboardFocus.h"

namespace engine::ui {
namespace {

EventSystem* g_current = nullptr;
// Two presses on the same object this close together count as a double click.
constexpr float kMultiClickSeconds = 0.3f;

// The nearest object that is `a` or above it and also above (or equal to) `b`.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &b->GetTransform(); t; t = t->Parent()) {
        if (a->GetTransform().IsChildOf(*t)) return &t->GetGameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    if (g_current) Log::Warning("UI: a second EventSystem replaces the first");
    g_current = this;
    Font::RegisterResourceLoader();
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::Current() {
    return g_current;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_overThisFrame.find(pointerId);
    return it != m_overThisFrame.end() && it->second;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    GraphicRaycaster::RaycastAll(screenPoint, results);
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::BeforeUpdate() {
    m_overThisFrame.clear();
    ProcessTouches();
    ProcessMouse();
    ProcessNavigation();
}

void EventSystem::SetSelected(Selectable* control) {
    // A dialog that takes the focus gives it back when it goes.
    if (Selectable* old = m_selected.Get(); old && control && old != control) Remember(*old);
    Select(control);
}

void EventSystem::Remember(Selectable& lost) {
    if (m_lostFocus.size() == kLostFocusKept) m_lostFocus.erase(m_lostFocus.begin());
    m_lostFocus.emplace_back(&lost);
}

void EventSystem::Select(Selectable* control) {
    Selectable* old = m_selected.Get();
    if (old == control) return;
    if (old) old->SetFocused(false);
    m_selected = control;
    if (control) control->SetFocused(true);
}

namespace {

bool PointerPressed() {
    if (Input::GetMouseButtonDown()) return true;
    for (const Touch& t : Input::Touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

}  // namespace

void EventSystem::ProcessNavigation() {
    if (PointerPressed()) {
        m_keyboardActive = false;
        Select(nullptr);
    }
    if (Input::AnyPressDown()) m_keyboardActive = true;
    Selectable* current = m_selected.Get();
    if (current && !KeyboardFocus::IsReachable(*current)) {
        // Covered by a dialog, or its panel closed: it takes the focus back if it comes back.
        Remember(*current);
        Select(nullptr);
        current = nullptr;
    }
    if (!m_keyboardActive) return;
    if (!current) {
        FocusWhatIsShown();
        // The press that brought the focus up only shows it: Tab lands on the first control.
        if (m_selected && IsNavigationPress()) {
            Input::UsePresses();
            return;
        }
    }
    if (NavigateByTab(current) || NavigateByDirection(current) || Submit(current))
        Input::UsePresses();
}

bool EventSystem::IsNavigationPress() {
    using A = InputAction;
    for (A a : {A::Next, A::Previous, A::Left, A::Right, A::Up, A::Down, A::Submit})
        if (InputActions::Pressed(a)) return true;
    return false;
}

// Once for each change of the screens: the control that lost the focus under a dialog gets it
// back when the dialog has gone; otherwise a screen that came up gets it on its first control.
// A screen of only Tab-reached controls (a HUD over the game) gets none.
void EventSystem::FocusWhatIsShown() {
    const std::uint64_t version = Engine::Current().GetWorld().StructureVersion();
    if (version == m_focusedForVersion) return;
    m_focusedForVersion = version;
    // The latest first: dialogs open over dialogs, and close the other way round.
    for (std::size_t i = m_lostFocus.size(); i-- > 0;) {
        Selectable* back = m_lostFocus[i].Get();
        if (!back || !KeyboardFocus::IsReachable(*back)) continue;
        m_lostFocus.resize(i);
        Select(back);
        return;
    }
    const auto order = KeyboardFocus::Reachable(true);
    if (!order.empty()) Select(order.front());
}

bool EventSystem::NavigateByTab(Selectable* current) {
    const bool next = InputActions::Pressed(InputAction::Next);
    if (!next && !InputActions::Pressed(InputAction::Previous)) return false;
    const auto order = KeyboardFocus::Reachable(false);
    if (order.empty()) return false;
    const auto it = std::find(order.begin(), order.end(), current);
    const std::size_t n = order.size();
    std::size_t i = next ? 0 : n - 1;
    if (it != order.end()) {
        const auto at = static_cast<std::size_t>(it - order.begin());
        i = next ? (at + 1) % n : (at + n - 1) % n;
    }
    Select(order[i]);
    return true;
}

bool EventSystem::NavigateByDirection(Selectable* current) {
    struct Way {
        InputAction action;
        Vector2 direction;
    };
    constexpr Way kWays[] = {{InputAction::Left, {-1, 0}},
                             {InputAction::Right, {1, 0}},
                             {InputAction::Up, {0, 1}},
                             {InputAction::Down, {0, -1}}};
    const Way* way = nullptr;
    for (const Way& w : kWays)
        if (InputActions::Pressed(w.action)) way = &w;
    if (!way) return false;
    if (current && current->GetNavigation() != Selectable::Navigation::Automatic) return false;
    // A control set sideways takes Left and Right itself; the focus leaves it up or down.
    if (auto* adjust = dynamic_cast<IAdjustHandler*>(current); adjust && way->direction.y == 0) {
        adjust->OnAdjust(way->direction.x < 0 ? -1 : 1);
        return true;
    }
    const auto order = KeyboardFocus::Reachable(true);
    if (order.empty()) return false;
    if (!current) {
        Select(order.front());
    } else if (Selectable* next = KeyboardFocus::Nearest(order, *current, way->direction)) {
        Select(next);
    }
    // At an edge the press is still the dialog's: it must not reach the game under it.
    return true;
}

bool EventSystem::Submit(Selectable* current) {
    if (!InputActions::Pressed(InputAction::Submit)) return false;
    if (!current) {
        const auto order = KeyboardFocus::Reachable(true);
        if (order.empty()) return false;
        // The first press shows where the focus is; the next one presses.
        Select(order.front());
        return true;
    }
    if (current->GetNavigation() == Selectable::Navigation::TabOnly &&
        !Input::GetKeyDown(KeyCode::Return))
        return false;
    ExecuteEvents::Execute<ISubmitHandler>(&current->GetGameObject(),
                                           [](ISubmitHandler& h) { h.OnSubmit(); });
    return true;
}

namespace {

bool IsMouseEvent(const InputEvent& e) {
    using T = InputEvent::Type;
    return e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp;
}

}  // namespace

// The mouse follows the frame's pointer events in order, so a press and a release within one
// frame still make a click; hover and drags are brought up to date at the last position.
void EventSystem::ProcessMouse() {
    const auto& events = Input::FrameEvents();
    auto first = std::find_if(events.begin(), events.end(), IsMouseEvent);
    PointerEventData* data = nullptr;
    if (auto it = m_pointers.find(kMousePointerId); it != m_pointers.end()) {
        data = &it->second;
    } else if (first != events.end()) {
        // The mouse appears where it first shows up; a touch device never sends it.
        data = &m_pointers[kMousePointerId];
        data->pointerId = kMousePointerId;
        data->position = first->position;
    } else {
        return;
    }
    Vector2 last = data->position;
    // A press or release that reached a control counts as over the UI for the whole frame, even
    // when its click closed the panel it hit: the game must not read that release as its own.
    bool over = false;
    for (const InputEvent& e : events) {
        if (!IsMouseEvent(e)) continue;
        last = e.position;
        if (e.type == InputEvent::Type::PointerDown && !m_mouseHeld) {
            m_mouseHeld = true;
            Step(*data, e.position, Action::Press);
            over = over || data->pointerCurrentRaycast.IsValid();
        } else if (e.type == InputEvent::Type::PointerUp && m_mouseHeld) {
            m_mouseHeld = false;
            Step(*data, e.position, Action::Release);
            over = over || data->pointerCurrentRaycast.IsValid();
        }
    }
    Step(*data, last, Action::None);
    m_overThisFrame[kMousePointerId] = over || data->pointerCurrentRaycast.IsValid();
}

void EventSystem::ProcessTouches() {
    std::vector<int> seen;
    for (const Touch& touch : Input::Touches()) {
        seen.push_back(touch.fingerId);
        auto [it, created] = m_pointers.try_emplace(touch.fingerId);
        PointerEventData& data = it->second;
        data.pointerId = touch.fingerId;
        if (created) {
            data.position = touch.position;
            Step(data, touch.position, Action::Press);
        }
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (ended) {
            Step(data, touch.position, Action::Release);
        } else if (!created) {
            Step(data, touch.position, Action::None);
        }
        m_overThisFrame[touch.fingerId] = data.pointerCurrentRaycast.IsValid();
        if (ended) {
            ExitAll(data);
            m_pointers.erase(touch.fingerId);
        }
    }
    ReleaseLostTouches(seen);
}

// A finger that vanished without an end phase (input was reset) is released where it was.
void EventSystem::ReleaseLostTouches(const std::vector<int>& seen) {
    std::vector<int> lost;
    for (const auto& [id, data] : m_pointers) {
        if (id != kMousePointerId && std::find(seen.begin(), seen.end(), id) == seen.end())
            lost.push_back(id);
    }
    for (int id : lost) {
        PointerEventData& data = m_pointers[id];
        Step(data, data.position, Action::Release);
        ExitAll(data);
        m_pointers.erase(id);
    }
}

void EventSystem::Step(PointerEventData& data, Vector2 position, Action action) {
    data.delta = position - data.position;
    data.position = position;
    UpdateRaycast(data);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    switch (action) {
        case Action::Press:
            ProcessPress(data);
            break;
        case Action::Release:
            // The last movement reaches the drag before the release ends it.
            ProcessDrag(data);
            ProcessRelease(data);
            HandlePointerExitAndEnter(data, over);
            break;
        case Action::None:
            HandlePointerExitAndEnter(data, over);
            ProcessDrag(data);
            break;
    }
}

void EventSystem::UpdateRaycast(PointerEventData& data) const {
    // A resting pointer over a UI that did not change hits what it hit last frame.
    const std::uint64_t version = Engine::Current().GetWorld().StructureVersion();
    auto cached = m_lastHits.find(data.pointerId);
    if (cached != m_lastHits.end() && cached->second.version == version &&
        cached->second.position == data.position) {
        data.pointerCurrentRaycast = cached->second.hit;
        return;
    }
    std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll(data.position, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    m_lastHits[data.pointerId] = CachedHit{data.position, version, data.pointerCurrentRaycast};
}

void EventSystem::ProcessPress(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    HandlePointerExitAndEnter(data, over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that only clicks still takes the press, so its release can click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::RealTime();
    const bool repeat =
        pressed && pressed == data.lastPress.Get() && now - data.clickTime < kMultiClickSeconds;
    data.clickCount = repeat ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;

    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data) {
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    data.eligibleForClick = false;
    if (pressed) data.lastPress = pressed;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;

    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

bool EventSystem::ShouldStartDrag(const PointerEventData& data) const {
    if (!data.useDragThreshold) return true;
    const Vector2 moved = data.position - data.pressPosition;
    const float threshold = static_cast<float>(m_dragThreshold);
    return glm::dot(moved, moved) >= threshold * threshold;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging && ShouldStartDrag(data)) {
        ExecuteEvents::Execute<IBeginDragHandler>(
            data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // Once a drag has begun the press is over: the pressed object will not be clicked.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.lastPress = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                         [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ExitAll(PointerEventData& data) {
    const auto hovered = data.hovered;
    data.hovered.clear();
    data.pointerEnter = nullptr;
    for (const auto& h : hovered) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
}

// Leaving an object exits it and its parents up to the first one that also holds the new
// object; entering the new object enters it and its parents up to the same point.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter) {
        ExitAll(data);
        return;
    }
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // The object left was destroyed: nothing is known of where the pointer was, start over.
    if (!old && !data.hovered.empty()) ExitAll(data);
    GameObject* common = CommonRoot(old, newEnter);
    for (Transform* t = old ? &old->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject* go = &t->GetGameObject();
        if (go == common) break;
        std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.Get() == go || !h; });
        ExecuteEvents::Execute<IPointerExitHandler>(
            go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    data.pointerEnter = newEnter;
    // `hovered` runs from the deepest object up, so exits reach children before parents.
    std::vector<Ref<GameObject>> entered;
    for (Transform* t = &newEnter->GetTransform(); t; t = t->Parent()) {
        GameObject* go = &t->GetGameObject();
        if (go == common) break;
        entered.emplace_back(go);
    }
    data.hovered.insert(data.hovered.begin(), entered.begin(), entered.end());
    for (const auto& go : entered) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            go.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

}  // namespace engine::ui
