/*
 * Gets the layout rectangle by a run-time cast of the object's transform, caching nothing.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* UIBehaviour::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

}  // namespace engine::ui
