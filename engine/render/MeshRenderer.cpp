/*
 * Lists enabled renderers in the scene's shared registry and manages the materials each one owns.
 * The destructor unregisters as well, so the registry keeps no pointer to a destroyed renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderScene.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    RenderScene::MeshRenderers().Remove(this);
}

void MeshRenderer::OnEnable() {
    RenderScene::MeshRenderers().Add(this);
}

void MeshRenderer::OnDisable() {
    RenderScene::MeshRenderers().Remove(this);
}

void MeshRenderer::SetMaterials(std::vector<Material> templates) {
    m_materials = std::move(templates);
}

void MeshRenderer::SetMaterial(const Material& templ, int index) {
    if (index < 0) return;
    const auto slot = static_cast<std::size_t>(index);
    // Slots added on the way hold default materials: index 2 on an empty renderer makes three
    // slots.
    if (m_materials.size() <= slot) m_materials.resize(slot + 1);
    m_materials[slot] = templ;
}

Material* MeshRenderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    // Points into the vector, so replacing or growing the materials can invalidate it.
    return &m_materials[static_cast<std::size_t>(index)];
}

const Material* MeshRenderer::GetMaterial(int index) const {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return &m_materials[static_cast<std::size_t>(index)];
}

}  // namespace engine
