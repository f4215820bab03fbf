// The back-key dialog: leave the game, or go back to it.
#pragma once

#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"

namespace game {

class ExitPanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> yes;
    engine::Ref<engine::ui::Button> no;

    void Start() override;
    void Open();
    void Yes();
    void No();
    engine::ui::Button* BackButton() override { return no.Get(); }
};

}  // namespace game
