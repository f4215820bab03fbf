// Something a canvas draws: a colour, an optional material or texture, and a mesh that derived
// classes build in OnPopulateMesh. The mesh is kept between frames and rebuilt only when marked
// dirty (a colour, size, sprite or text change); moving the graphic never rebuilds it, since its
// vertices are relative to its own rectangle. A graphic that is a raycast target takes pointer
// hits inside its rectangle, where IsRaycastLocationValid agrees.
//
// Graphic is abstract: use Image, RawImage, Text, or derive and override OnPopulateMesh.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas;
class VertexHelper;
struct EventCamera;

class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target);
    const Material* GetMaterial() const { return m_material; }
    void SetMaterial(const Material* material);
    // The texture the mesh samples; null draws plain white.
    virtual const Texture* MainTexture() const;

    // A colour multiplied in when the graphic is drawn, without rebuilding the mesh: controls
    // tint their target graphic through it.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }

    // The nearest canvas above (or on) this object, or null.
    Canvas* GetCanvas() const;

    // Builds the mesh into `vh` in local rectangle space. The default is the rectangle as one
    // quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Asked for each pointer hit inside the rectangle. `eventCamera` is null for overlay
    // canvases, where the screen point is the world point.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const EventCamera* eventCamera);

    // Marks the mesh for rebuilding the next time it is read.
    void SetVerticesDirty() { m_verticesDirty = true; }
    bool VerticesDirty() const { return m_verticesDirty || IsMeshStale(); }
    // Rebuilds the mesh now if it is dirty.
    void Rebuild();
    // The mesh, rebuilt first if dirty.
    const std::vector<UIVertex>& Vertices();
    const std::vector<std::uint32_t>& Indices();
    // How many times the mesh was built (tests and benchmarks watch it).
    int RebuildCount() const { return m_rebuildCount; }

    void Awake() override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

protected:
    Graphic() = default;
    // For meshes that depend on something outside the graphic (a glyph atlas that grew).
    virtual bool IsMeshStale() const { return false; }
    Color32 VertexColor() const { return ToColor32(m_color); }

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
    const Material* m_material = nullptr;
    bool m_verticesDirty = true;
    int m_rebuildCount = 0;
    std::vector<UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine::ui
