#include "app/layout/MainScene.h"

#include "engine/core/Engine.h"
#include "game/foundation/Main.h"
#include "game/ui/UIManager.h"

namespace app::layout {

void BuildMainScene() {
    auto& ui = engine::CreateGameObject("UIManager");
    ui.AddComponent<game::UIManager>();
    auto& main = engine::CreateGameObject("Main");
    main.AddComponent<game::Main>();
}

}  // namespace app::layout
