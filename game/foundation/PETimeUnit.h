// The units a timer delay can be given in. Frame delays are counted in frames and ignore it.
#pragma once

namespace game {

enum class PETimeUnit { Millisecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };

}  // namespace game
