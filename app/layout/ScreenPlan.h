// Where everything goes on a screen of any shape: the rectangle the board is framed into and the
// scales of the two UI canvases, chosen so that the HUD's controls fit around the board without
// covering it or one another.
//
// Portrait screens put the score and the buttons in a band above the board and the prop buttons
// in columns beside it; wide and square screens put the board at full height in the middle and
// the HUD in a column on either side.
#pragma once

#include "engine/core/Math.h"

namespace app::layout {

struct ScreenRect {
    engine::Vector2 min{0.0f};
    engine::Vector2 max{0.0f};

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    engine::Vector2 Centre() const { return (min + max) * 0.5f; }
    bool Overlaps(const ScreenRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Contains(const ScreenRect& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
};

enum class Arrangement { Portrait, Landscape };

struct ScreenPlan {
    Arrangement arrangement = Arrangement::Portrait;
    engine::Vector2 screen{540.0f, 960.0f};
    // Screen pixels per reference unit of the HUD's canvas and of the dialogs' canvas.
    float hudScale = 0.5f;
    float dialogScale = 0.5f;
    // Where the board is framed, in screen pixels (bottom-left origin).
    ScreenRect board;

    // The HUD canvas in its own units.
    engine::Vector2 HudCanvas() const { return screen / hudScale; }
};

// HUD room, in reference units of the HUD's canvas.
struct HudRoom {
    static constexpr float kTopBand = 440.0f;     // portrait: score, buttons, progress
    static constexpr float kSideColumn = 230.0f;  // portrait: prop buttons, next preview
    static constexpr float kMargin = 20.0f;
    static constexpr float kColumn = 470.0f;  // landscape: each side column
    static constexpr float kColumnHeight = 1040.0f;
};

// `boardAspect` is the framed board's width over its height; without side controls (the classic
// board has no prop buttons) a portrait board may use the whole width.
ScreenPlan PlanScreen(engine::Vector2 screen, float boardAspect, bool sideControls = true);

}  // namespace app::layout
