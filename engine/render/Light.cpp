/*
 * Keeps enabled lights in the scene's shared list, where Main looks for the first live one. The
 * destructor also removes the light, so no pointer to it stays behind.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

Light::~Light() {
    RenderScene::Lights().Remove(this);
}

void Light::OnEnable() {
    RenderScene::Lights().Add(this);
}

void Light::OnDisable() {
    RenderScene::Lights().Remove(this);
}

Light* Light::Main() {
    for (Light* l : RenderScene::Lights().Items()) {
        if (l->IsAlive()) return l;
    }
    return nullptr;
}

Vector3 Light::Direction() const {
    return glm::normalize(GetTransform().Rotation() * Vector3(0.0f, 0.0f, 1.0f));
}

}  // namespace engine
