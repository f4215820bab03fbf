#pragma once

namespace game {

// Kinds of lucky-dial prize.
enum class AwardType { Gold = 0, SmokeBall = 1, HeavyBall = 2 };

}  // namespace game
