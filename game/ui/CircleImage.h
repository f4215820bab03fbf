// An image drawn as a filled circular sector (a pie): a triangle fan from the rectangle's centre,
// starting on the positive x axis and turning counter-clockwise through showPercent of a full
// circle of `segements` segments. The radius is half the rectangle's width; the sprite's UVs
// follow the rectangle, so a rectangle twice as wide as it is high stretches the texture twice as
// much vertically.
#pragma once

#include "engine/ui/Image.h"

namespace game {

class CircleImage : public engine::ui::Image {
public:
    // Segments of a full circle.
    int segements = 100;
    // Share of the full circle drawn (0.5: the upper half disc).
    float showPercent = 0.5f;

    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace game
