// What a surface looks like: a main texture and a tint colour.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    enum class Shading { Lit, Unlit, Transparent };

    std::string name;
    const Texture* mainTexture = nullptr;
    Color color = Color::White();
    Shading shading = Shading::Lit;
};

}  // namespace engine
