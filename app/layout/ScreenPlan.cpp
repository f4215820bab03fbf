#include "app/layout/ScreenPlan.h"

#include <algorithm>
#include <optional>

#include "game/ui/UiScale.h"

namespace app::layout {
namespace {

// Screens at least this wide for their height take the landscape arrangement.
constexpr float kLandscapeFrom = 0.8f;
// Dialogs are designed to fit a 1080 × 1300 box.
constexpr engine::Vector2 kDialogBox{1080.0f, 1300.0f};
// Below this HUD scale text gets hard to read: the landscape board gives up height for it.
constexpr float kReadableScale = 0.36f;
// A landscape board gives up height for a larger HUD down to this share of the window.
constexpr float kLeastLandscapeShare = 0.5f;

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

ScreenRect Centred(engine::Vector2 screen, float w, float h) {
    const engine::Vector2 c = screen * 0.5f;
    return {{c.x - w * 0.5f, c.y - h * 0.5f}, {c.x + w * 0.5f, c.y + h * 0.5f}};
}

// The portrait arrangement at `s` pixels a HUD unit: the full band where the canvas is as wide
// as it, else the stacked one; nothing where even that does not fit.
std::optional<ScreenPlan> Portrait(engine::Vector2 screen, float aspect, bool sideControls,
                                   float s) {
    ScreenPlan plan;
    plan.arrangement = Arrangement::Portrait;
    plan.screen = screen;
    plan.hudScale = s;
    const float width = screen.x / s;
    // A hair of slack: the window's own scale makes the canvas exactly the band's width.
    if (width >= HudRoom::kFullWidth - 0.01f) {
        // The side columns hold the NEXT box under the band and the prop buttons at the foot.
        if (sideControls && screen.y / s < HudRoom::kTopBand + HudRoom::kSideColumnHeight)
            return std::nullopt;
        const float side = sideControls ? HudRoom::kSideColumn : HudRoom::kMargin * 3.0f;
        plan.board = Fit({{side * s, HudRoom::kMargin * s},
                          {screen.x - side * s, screen.y - HudRoom::kTopBand * s}},
                         aspect);
        return plan;
    }
    if (width < HudRoom::kNarrowWidth) return std::nullopt;
    plan.compact = true;
    const float side = HudRoom::kMargin * 3.0f;
    const float bottom = sideControls ? HudRoom::kBottomBand : HudRoom::kMargin;
    plan.board =
        Fit({{side * s, bottom * s}, {screen.x - side * s, screen.y - HudRoom::kNarrowTopBand * s}},
            aspect);
    return plan;
}

// The landscape arrangement as the window gives it: the board as tall as it can be while the
// HUD's columns stay readable.
ScreenPlan OwnLandscape(engine::Vector2 screen, float aspect) {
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
            plan.board = Centred(screen, w, h);
            return plan;
        }
    }
}

// The landscape arrangement at `s` pixels a HUD unit: the tallest board that leaves both
// columns their width; nothing where the board would get too short.
std::optional<ScreenPlan> Landscape(engine::Vector2 screen, float aspect, float s) {
    if (screen.y < HudRoom::kCompactColumnHeight * s) return std::nullopt;
    const float margin = screen.y * 0.02f;
    for (float share = 0.96f; share >= kLeastLandscapeShare; share -= 0.02f) {
        const float h = screen.y * share - 2.0f * margin;
        const float w = h * aspect;
        if ((screen.x - w) * 0.5f - margin < HudRoom::kColumn * s) continue;
        ScreenPlan plan;
        plan.arrangement = Arrangement::Landscape;
        plan.screen = screen;
        plan.hudScale = s;
        plan.board = Centred(screen, w, h);
        plan.compact = screen.y < HudRoom::kColumnHeight * s;
        return plan;
    }
    return std::nullopt;
}

// The plan at `s` pixels a HUD unit, if the board keeps its room in either arrangement (the
// window's own first).
std::optional<ScreenPlan> Scaled(const ScreenPlan& own, float aspect, bool sideControls, float s) {
    const engine::Vector2 screen = own.screen;
    auto portrait = [&]() -> std::optional<ScreenPlan> {
        auto plan = Portrait(screen, aspect, sideControls, s);
        if (plan && plan->board.Height() < kLeastBoardShare * screen.y) return std::nullopt;
        return plan;
    };
    if (own.arrangement == Arrangement::Landscape) {
        if (auto plan = Landscape(screen, aspect, s)) return plan;
        return portrait();
    }
    if (auto plan = portrait()) return plan;
    return Landscape(screen, aspect, s);
}

}  // namespace

ScreenPlan PlanScreen(engine::Vector2 screen, float boardAspect, bool sideControls, int uiPercent) {
    screen = glm::max(screen, engine::Vector2(1.0f));
    ScreenPlan plan = screen.x / screen.y >= kLandscapeFrom
                          ? OwnLandscape(screen, boardAspect)
                          : *Portrait(screen, boardAspect, sideControls, screen.x / 1080.0f);
    const auto& choices = game::UiScale::kChoices;
    for (auto it = choices.rbegin(); it != choices.rend(); ++it) {
        if (*it > uiPercent || *it <= 100) continue;
        const float u = static_cast<float>(*it) / 100.0f;
        const float s = std::max(plan.hudScale, std::min(plan.hudScale, kReferenceScale) * u);
        if (s <= plan.hudScale) {
            plan.uiScale = u;  // the window shows the HUD this large by itself
            break;
        }
        if (auto scaled = Scaled(plan, boardAspect, sideControls, s)) {
            plan = *scaled;
            plan.uiScale = u;
            break;
        }
    }
    plan.dialogScale = std::min(screen.x / kDialogBox.x, screen.y / kDialogBox.y);
    return plan;
}

float DialogGrowth(const ScreenPlan& plan, engine::Vector2 box, int uiPercent) {
    const float own = plan.dialogScale;
    if (own <= 0.0f || box.x <= 0.0f || box.y <= 0.0f) return 1.0f;
    const float u = static_cast<float>(uiPercent) / 100.0f;
    const float wanted = std::max(own, std::min(own, kReferenceScale) * u) / own;
    const engine::Vector2 room = plan.screen / own - engine::Vector2(2.0f * HudRoom::kMargin);
    const float fits = std::min(room.x / box.x, room.y / box.y);
    return std::max(1.0f, std::min(wanted, fits));
}

}  // namespace app::layout
