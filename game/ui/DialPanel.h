// The lucky dial. Its wheel, spin and prizes come with the dial screen; until then the start
// overlay only needs to open it.
#pragma once

#include "game/ui/BasePanel.h"

namespace game {

class DialPanel : public BasePanel {};

}  // namespace game
