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
    // The player's UI scale applied here (1 is the window's own size), and whether the HUD is
    // packed tighter than its full arrangement for it: a portrait canvas narrower than the full
    // band stacks its controls in the top band and puts the prop buttons under the board; a
    // landscape canvas shorter than the full column lifts the prop buttons under NEXT.
    float uiScale = 1.0f;
    bool compact = false;

    // The HUD canvas in its own units.
    engine::Vector2 HudCanvas() const { return screen / hudScale; }
};

// HUD room, in reference units of the HUD's canvas.
struct HudRoom {
    static constexpr float kTopBand = 440.0f;           // portrait: score, buttons, progress
    static constexpr float kSideColumn = 230.0f;        // portrait: prop buttons, next preview
    static constexpr float kSideColumnHeight = 520.0f;  // under the band: both, one above the other
    static constexpr float kMargin = 20.0f;
    static constexpr float kColumn = 470.0f;  // landscape: each side column
    static constexpr float kColumnHeight = 1040.0f;
    static constexpr float kCompactColumnHeight = 800.0f;
    // Narrow portrait: the full band needs this width; the stacked one this much at least, this
    // height above the board and this band under it.
    static constexpr float kFullWidth = 1080.0f;
    static constexpr float kNarrowWidth = 720.0f;
    static constexpr float kNarrowTopBand = 470.0f;
    static constexpr float kBottomBand = 260.0f;
};

// `boardAspect` is the framed board's width over its height; without side controls (the classic
// board has no prop buttons) a portrait board may use the whole width.
//
// `uiPercent` is the player's UI scale, a share of the HUD's size in the narrowest window the
// game supports (480 pixels wide: kReferenceScale pixels a unit). A larger window shows the HUD
// larger by itself and keeps that size where it is more than the chosen share; a window smaller
// than the reference scales its own size. The largest scale up to the chosen one with which the
// board keeps its room applies (a board at least kLeastBoardShare of the height; where the
// window's own arrangement cannot hold it, the other one is tried). So 200 % at 960 × 960 is
// the HUD of a 480 × 480 window, doubled.
ScreenPlan PlanScreen(engine::Vector2 screen, float boardAspect, bool sideControls = true,
                      int uiPercent = 100);
// How much a dialog's box of `box` units grows for the UI scale `uiPercent`: the same share of
// the reference size as the HUD, as far as the box still fits the dialogs' canvas (dialogs are
// designed to fill the window's short side, so most grow a little at most). At least 1.
float DialogGrowth(const ScreenPlan& plan, engine::Vector2 box, int uiPercent);
constexpr float kLeastBoardShare = 0.4f;
constexpr float kReferenceScale = 480.0f / 1080.0f;

}  // namespace app::layout
