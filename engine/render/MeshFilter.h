// Which mesh an object shows. Meshes are resources: they live as long as the engine, so a plain
// pointer is safe here.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    const Mesh* mesh = nullptr;
};

}  // namespace engine
