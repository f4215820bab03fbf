// A rectangle by its four edges, as the platform reports safe-area insets.
#pragma once

namespace vexo {

struct Rect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    Rect() = default;
    Rect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
};

}  // namespace vexo
