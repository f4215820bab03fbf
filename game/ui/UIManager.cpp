/*
 * Keeps one static reference to the manager, creating it on first demand, and turns a back key
 * into a press on an open panel's own button.
 */
#include "game/ui/UIManager.h"

#include "game/ui/AwardPanel.h"
#include "game/ui/ColourPanel.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/DialPanel.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/PropsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"

namespace game {

void UIManager::Awake() {
    // A manager that wakes later replaces the earlier one.
    m_instance = this;
}

UIManager& UIManager::Instance() {
    if (UIManager* m = m_instance.Get()) return *m;
    auto& go = engine::CreateGameObject("UIManager");
    UIManager& made = go.AddComponent<UIManager>();
    // Registered here as well, so the next call finds it whether or not Awake has run yet.
    m_instance = &made;
    return made;
}

bool UIManager::AnswerBack() {
    // Topmost first, as the layout stacks them.
    BasePanel* const panels[] = {
        ExitPanel.Get(), AwardPanel.Get(), ColourPanel.Get(), SetPanel.Get(),   propsPanel.Get(),
        DialPanel.Get(), OverPanel.Get(),  ShopPanel.Get(),   DailyPanel.Get(), GamePanel.Get()};
    for (BasePanel* panel : panels) {
        if (!panel || !panel->IsShown()) continue;
        engine::ui::Button* button = panel->BackButton();
        // A shown panel without a visible button is passed over, and the search goes on to the
        // panels beneath it.
        if (!button || !button->GetGameObject().ActiveInHierarchy()) continue;
        // A button that cannot be pressed now (the dial still turning) keeps the panel up.
        button->OnSubmit();
        return true;
    }
    return false;
}

}  // namespace game
