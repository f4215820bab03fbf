#include "app/layout/ScreenPlan.h"

#include <algorithm>

namespace app::layout {
namespace {

// Screens at least this wide for their height take the landscape arrangement.
constexpr float kLandscapeFrom = 0.8f;
// Dialogs are designed to fit a 1080 × 1300 box.
constexpr engine::Vector2 kDialogBox{1080.0f, 1300.0f};
// Below this HUD scale text gets hard to read: the landscape board gives up height for it.
constexpr float kReadableScale = 0.36f;

// The largest rectangle of `aspect` inside `room`, centred in it.
ScreenRect Fit(const ScreenRect& room, float aspect) {
    float w = room.Width();
    float h = w / aspect;
    if (h > room.Height()) {
        h = room.Height();
        w = h * aspect;
    }
    const engine::Vector2 c = room.Centre();
    return {{c.x - w * 0.5f, c.y - h * 0.5f}, {c.x + w * 0.5f, c.y + h * 0.5f}};
}

ScreenPlan Portrait(engine::Vector2 screen, float aspect, bool sideControls) {
    ScreenPlan plan;
    plan.arrangement = Arrangement::Portrait;
    plan.screen = screen;
    plan.hudScale = screen.x / 1080.0f;
    const float s = plan.hudScale;
    const float side = sideControls ? HudRoom::kSideColumn : HudRoom::kMargin * 3.0f;
    const ScreenRect room{{side * s, HudRoom::kMargin * s},
                          {screen.x - side * s, screen.y - HudRoom::kTopBand * s}};
    plan.board = Fit(room, aspect);
    return plan;
}

ScreenPlan Landscape(engine::Vector2 screen, float aspect) {
    ScreenPlan plan;
    plan.arrangement = Arrangement::Landscape;
    plan.screen = screen;
    const float margin = screen.y * 0.02f;
    for (float share = 0.96f;; share -= 0.02f) {
        const float h = screen.y * share - 2.0f * margin;
        const float w = h * aspect;
        const float column = (screen.x - w) * 0.5f - margin;
        const float s = std::min(column / HudRoom::kColumn, screen.y / HudRoom::kColumnHeight);
        if (s >= kReadableScale || share <= 0.7f) {
            plan.hudScale = std::max(s, 0.05f);
            const engine::Vector2 c = screen * 0.5f;
            plan.board = {{c.x - w * 0.5f, c.y - h * 0.5f}, {c.x + w * 0.5f, c.y + h * 0.5f}};
            return plan;
        }
    }
}

}  // namespace

ScreenPlan PlanScreen(engine::Vector2 screen, float boardAspect, bool sideControls) {
    screen = glm::max(screen, engine::Vector2(1.0f));
    ScreenPlan plan = screen.x / screen.y >= kLandscapeFrom
                          ? Landscape(screen, boardAspect)
                          : Portrait(screen, boardAspect, sideControls);
    plan.dialogScale = std::min(screen.x / kDialogBox.x, screen.y / kDialogBox.y);
    return plan;
}

}  // namespace app::layout
