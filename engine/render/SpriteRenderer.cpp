/*
 * Keeps this component's entry in RenderScene in step with its enabled state; removing it again in
 * the destructor after OnDisable changes nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderScene.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
    RenderScene::SpriteRenderers().Remove(this);
}

void SpriteRenderer::OnEnable() {
    RenderScene::SpriteRenderers().Add(this);
}

void SpriteRenderer::OnDisable() {
    RenderScene::SpriteRenderers().Remove(this);
}

}  // namespace engine
