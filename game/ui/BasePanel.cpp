#include "game/ui/BasePanel.h"

namespace game {

void BasePanel::Awake() {
    group = GetComponent<engine::ui::CanvasGroup>();
}

void BasePanel::Show() {
    if (auto* g = group.Get()) {
        g->SetAlpha(1.0f);
        g->SetBlocksRaycasts(true);
    }
}

void BasePanel::Close() {
    if (auto* g = group.Get()) {
        g->SetAlpha(0.0f);
        g->SetBlocksRaycasts(false);
    }
}

namespace {

// The advert facade's readiness answer for a placement. The desktop build has no advert
// network: the SDK library answers that nothing is ready, and so does this until the facade is
// bound here.
bool AdPlacementReady(const std::string& /*adName*/) {
    return false;
}

}  // namespace

void BasePanel::IsAdReady(const std::string& adName, const std::function<void()>& trueAction,
                          const std::function<void()>& falseAction) {
    const std::function<void()>& chosen = AdPlacementReady(adName) ? trueAction : falseAction;
    if (chosen) chosen();
}

bool BasePanel::IsShown() const {
    const auto* g = group.Get();
    return g && g->Alpha() == 1.0f;
}

}  // namespace game
