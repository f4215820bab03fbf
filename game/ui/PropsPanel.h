// The prop-pack panel. Its cells come with the props screen.
#pragma once

#include "game/ui/BasePanel.h"

namespace game {

class PropsPanel : public BasePanel {};

}  // namespace game
