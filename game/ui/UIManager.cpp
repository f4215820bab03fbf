#include "game/ui/UIManager.h"

namespace game {

void UIManager::Awake() {
    m_instance = this;
}

UIManager& UIManager::Instance() {
    if (UIManager* m = m_instance.Get()) return *m;
    auto& go = engine::CreateGameObject("UIManager");
    UIManager& made = go.AddComponent<UIManager>();
    m_instance = &made;
    return made;
}

}  // namespace game
