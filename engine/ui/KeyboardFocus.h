// Where the keyboard focus can go: the controls a pointer could press right now (active,
// interactable, drawn, and the topmost hit at their centre, so nothing covers them: a dialog's
// shade keeps the focus off what lies under it), in reading order (rows from the top, each row
// left to right), and the nearest of them in a direction.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class KeyboardFocus {
public:
    // The centre of the control on the screen, in pixels.
    static Vector2 Centre(const Selectable& control);
    static bool IsReachable(const Selectable& control);
    // Every reachable control in reading order; only those of Navigation::Automatic when
    // `automaticOnly`.
    static std::vector<Selectable*> Reachable(bool automaticOnly);
    // The control of `among` that lies nearest `from` in `direction` (a unit vector), preferring
    // the ones straight ahead; null when none lies that way.
    static Selectable* Nearest(const std::vector<Selectable*>& among, const Selectable& from,
                               Vector2 direction);
};

}  // namespace engine::ui
