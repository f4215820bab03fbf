#pragma once

namespace game {

// The battle's two sound effects: a body's contact, and a merge.
enum class SoundType { Crash = 0, Guse = 1 };

}  // namespace game
