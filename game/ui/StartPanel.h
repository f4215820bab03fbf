// The overlay in front of a ball-mode game: start, the lucky dial (with its cooldown) and the shop.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class StartPanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> startBtn;
    engine::Ref<engine::ui::Button> dailBtn;
    engine::Ref<engine::ui::Button> shopBtn;
    engine::Ref<engine::ui::Text> time;
    int id = 0;

    void Start() override;
    void Show() override;
    void Close() override;
    void UpdateTime();
    void StartGame();
    void OpenDail();
    void OpenShop();

private:
    bool m_refreshing = false;
};

}  // namespace game
