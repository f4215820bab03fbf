// Base of the toolkit's components: they live on objects with a layout rectangle and hear when
// its size changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class UIBehaviour : public Component {
public:
    // The object's layout rectangle, or null when the object has a plain transform.
    RectTransform* GetRectTransform() const;

    // Called when the rectangle's size or pivot changed (its local rectangle is new).
    virtual void OnRectTransformDimensionsChange() {}
};

}  // namespace engine::ui
