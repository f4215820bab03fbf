// Clips everything drawn below it to its rectangle (the screen-aligned bounds of its corners),
// and stops pointer hits outside it: a scroll view's viewport uses one so the list does not
// spill over the panel.
#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectMask2D : public UIBehaviour {};

}  // namespace engine::ui
