// The mode-choice screen.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/GameType.h"
#include "game/ui/BasePanel.h"

namespace game {

// Each button stores its mode in the battle manager, and StartGame reads it back from there to
// decide whether the start overlay is shown as the game begins.
class HomePanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> qiuBtn;
    engine::Ref<engine::ui::Button> cubeBtn;
    engine::Ref<engine::ui::Button> cubeSZBtn;
    engine::Ref<engine::ui::Button> classicBtn;
    engine::Ref<engine::ui::Image> qiuqiuIcon;
    engine::Ref<engine::ui::Image> paopaoIcon;

    void Start() override;
    void SetMode(GameType type);
    void StartGame();
};

}  // namespace game
