// The mode-choice screen.
#pragma once

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GameType.h"
#include "game/ui/BasePanel.h"
#include "game/ui/FirstPlayHint.h"

namespace game {

class HomePanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> qiuBtn;
    engine::Ref<engine::ui::Button> cubeBtn;
    engine::Ref<engine::ui::Button> cubeSZBtn;
    engine::Ref<engine::ui::Button> classicBtn;
    // Ours: opens the daily board's panel.
    engine::Ref<engine::ui::Button> dailyBtn;
    engine::Ref<engine::ui::Image> qiuqiuIcon;
    engine::Ref<engine::ui::Image> paopaoIcon;
    // Ours: the player's gold, and each mode's best score under its button (indexed by
    // GameType), read afresh whenever the screen shows.
    engine::Ref<engine::ui::Text> goldText;
    std::array<engine::Ref<engine::ui::Text>, 4> bestTexts;
    // Ours: the first-play hint the HUD shows as a mode starts.
    engine::Ref<FirstPlayHint> hint;

    // "Best 1234".
    static std::string BestText(int bestScore);

    void Start() override;
    void Show() override;
    void UpdateUI();
    void SetMode(GameType type);
    // Ours: the daily board's game of `date` ("YYYY-MM-DD"): the ball mode from an empty board.
    void StartDaily(const std::string& date);
    void StartGame();
};

}  // namespace game
