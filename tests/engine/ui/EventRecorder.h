// A component that writes every pointer event it receives into a shared journal, as
// "<object>:<event>".
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace uitest {

// Handler that logs which callbacks reached its object and in what order. Recorders that share one
// journal interleave their entries in call order, so a test can compare sequences across objects.
// Because it implements all eight handler interfaces, attaching it also makes its object a
// possible receiver for events coming from children.
class EventRecorder : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    // Only a reference is kept, so the journal has to outlive every event delivered to this
    // component.
    explicit EventRecorder(std::vector<std::string>& journal) : m_journal(journal) {}

    void OnPointerDown(engine::ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::ui::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::ui::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::ui::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::ui::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::ui::PointerEventData&) override { Note("end"); }

private:
    // The name is read when the event arrives: "down" on an object called Row becomes "Row:down".
    void Note(const char* what) { m_journal.push_back(GetGameObject().name + ":" + what); }
    std::vector<std::string>& m_journal;
};

}  // namespace uitest
