// The numbered balls, one shape per ball style of the shop. Each fits the unit box around the
// origin, matches a sphere collider of radius 0.5, and has two submeshes: slot0 the number
// decals (front and back), slot1 the body the game tints with the level's colour.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Mesh.h"

namespace artgen {

inline constexpr int kDecalSlot = 0;
inline constexpr int kBodySlot = 1;

struct BallStyle {
    std::string name;  // The mesh and shop icon name, e.g. "ball_gem".
    std::string look;  // What the shape is, for the catalogue.
    Mesh (*build)(Detail);
};

const std::vector<BallStyle>& BallStyles();

Mesh ClassicBall(Detail detail = Detail::Fine);
Mesh GemBall(Detail detail = Detail::Fine);
Mesh PlanetBall(Detail detail = Detail::Fine);
Mesh DiceBall(Detail detail = Detail::Fine);
Mesh MelonBall(Detail detail = Detail::Fine);
Mesh StarBall(Detail detail = Detail::Fine);

}  // namespace artgen
