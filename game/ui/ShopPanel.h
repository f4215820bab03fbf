// The shop of ball styles and scene skins. Its pages and purchases come with the shop screen;
// until then the overlay and the HUD only need to open it.
#pragma once

#include "game/ui/BasePanel.h"

namespace game {

class ShopPanel : public BasePanel {};

}  // namespace game
