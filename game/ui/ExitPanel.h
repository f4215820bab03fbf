// The back-key dialog: leave the program, go back to the game, or (during a game) go home with
// the board kept, as the HUD's home button does.
#pragma once

#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"

namespace game {

class ExitPanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> yes;
    engine::Ref<engine::ui::Button> no;
    // Ours: shown only while a game is on screen.
    engine::Ref<engine::ui::Button> home;

    void Start() override;
    void Open();
    void Yes();
    void No();
    void Home();
    engine::ui::Button* BackButton() override { return no.Get(); }

private:
    // Whether the battle was already paused when the dialog opened (a level change under way):
    // then the board cannot be left now, and the way home is drawn disabled.
    bool m_foundPaused = false;
};

}  // namespace game
