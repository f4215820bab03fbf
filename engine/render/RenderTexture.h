// A picture that a camera draws into (Camera::targetTexture) and the UI shows (a RawImage): a
// 3D view inside a panel. The renderer keeps its pixels on the GPU and draws them anew every
// frame the camera is enabled, so Pixels() stays empty and headless runs simply have none. Only
// UI graphics show it; meshes and sprites that name it get plain white.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
public:
    RenderTexture(std::string textureName, int width, int height)
        : Texture(std::move(textureName), width, height, {}) {
        m_renderTarget = true;
    }
};

}  // namespace engine
