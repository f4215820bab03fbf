// The settings panel (vibration switch). Its toggle comes with the settings screen; until then
// the HUD only needs to open it.
#pragma once

#include "game/ui/BasePanel.h"

namespace game {

class SetPanel : public BasePanel {};

}  // namespace game
