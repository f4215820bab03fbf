// Keeps a rectangle designed for the portrait reference screen inside its parent on any window:
// when the parent is smaller than the design (a landscape window leaves the canvas short), the
// rectangle is scaled down evenly, never up, so the whole of it stays in sight and in reach.
#pragma once

#include "engine/core/Engine.h"

namespace app::layout {

class FitToParent : public engine::Component {
public:
    // The size the rectangle is laid out at, in reference units.
    engine::Vector2 designSize{1000.0f, 1720.0f};

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace app::layout
