// The back-key dialog.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/ExitPanel.h"

namespace app::layout {

// Keeps the dialog's answers in one even row: three during a game (Leave, Home, Stay), the two
// of the home screen spread as before when Home is hidden.
class ExitRow : public engine::Component {
public:
    engine::Ref<game::ExitPanel> panel;

    void LateUpdate() override;

private:
    int m_laidOutFor = -1;
};

game::ExitPanel& MakeExit(engine::Transform* canvas);

}  // namespace app::layout
