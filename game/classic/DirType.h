#pragma once

namespace game {

// Swipe directions of the classic board.
enum class DirType { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace game
