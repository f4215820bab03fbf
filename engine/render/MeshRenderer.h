// Draws the mesh of the object's MeshFilter, submesh i with material i. Submeshes without a
// material are not drawn; materials beyond the submeshes are unused.
//
// Each renderer owns copies of its materials: tinting one cube leaves every other cube made from
// the same template as it was.
//
//     auto& r = go.AddComponent<engine::MeshRenderer>();
//     r.SetMaterials({numberMaterial, bodyMaterial});  // copies of the templates
//     r.GetMaterial(1)->color = tint;                  // this renderer only
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    ~MeshRenderer() override;

    // Replaces the materials by copies of the templates, one a submesh.
    void SetMaterials(std::vector<Material> templates);
    // Makes slot `index` a copy of the template, adding slots up to it when needed.
    void SetMaterial(const Material& templ, int index = 0);
    // This renderer's own material in slot `index`, or null when there is none.
    Material* GetMaterial(int index = 0);
    const Material* GetMaterial(int index = 0) const;
    std::vector<Material>& Materials() { return m_materials; }
    const std::vector<Material>& Materials() const { return m_materials; }
    int MaterialCount() const { return static_cast<int>(m_materials.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Material> m_materials;
};

}  // namespace engine
