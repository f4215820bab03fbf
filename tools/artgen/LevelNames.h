// Names of the number textures by level: levels 1-12 show 2 .. 4096, levels 13-22 show 8K ..
// 4096K and levels 23-32 show 8M .. 4096M (K = 1024, M = 1024 × 1024, as the game counts).
#pragma once

#include <string>

namespace artgen {

inline constexpr int kLevelCount = 32;

// What the badge shows: "2", "4096", "8K", "4096M".
std::string LevelCaption(int level);
// The texture's file name without extension: "ball_2_color", "ball_8K_color".
std::string NumberTextureName(int level);
// Whether the level is a 2048 milestone (2048, 2048K, 2048M), drawn as a golden badge.
bool IsMilestone(int level);

}  // namespace artgen
