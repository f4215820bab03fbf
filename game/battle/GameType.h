#pragma once

namespace game {

// The four modes; BattleManager::gameType holds the one being played.
enum class GameType { Ball = 0, Cube = 1, CubeSZ = 2, Classic = 3 };

}  // namespace game
