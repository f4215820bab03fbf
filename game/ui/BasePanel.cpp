/*
 * Shows and hides a panel through its canvas group, and runs one of two actions by advert
 * readiness. Without a group, Show and Close do nothing and IsShown is false.
 */
#include "game/ui/BasePanel.h"

#include "game/sdk/QoAds.h"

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

void BasePanel::IsAdReady(const std::string& adName, const std::function<void()>& trueAction,
                          const std::function<void()>& falseAction) {
    const std::function<void()>& chosen = vexo::QoAds::isAdReady(adName) ? trueAction : falseAction;
    if (chosen) chosen();
}

bool BasePanel::IsShown() const {
    const auto* g = group.Get();
    // The exact comparison matches the 1.0f Show sets; an alpha of 0.5 counts as not shown.
    return g && g->Alpha() == 1.0f;
}

}  // namespace game
