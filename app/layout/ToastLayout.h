// The notice that tells the player what went wrong with their saved progress (an archive that
// cannot be read, saves that fail), on a canvas of its own above every panel.
#pragma once

namespace game {
class Toast;
}

namespace app::layout {

// Builds the notice into the current world, fed by the archive's notices.
game::Toast& MakeToast();

}  // namespace app::layout
