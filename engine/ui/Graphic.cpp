/*
 * Keeps a graphic's mesh cached and builds it lazily. Setters that affect the mesh only mark it
 * dirty; the next call to Rebuild, Vertices or Indices has OnPopulateMesh fill a VertexHelper,
 * which then fills the stored arrays.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

void Graphic::SetColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(const Material* material) {
    m_material = material;
    SetVerticesDirty();
}

const Texture* Graphic::MainTexture() const {
    return m_material ? m_material->mainTexture : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const engine::Rect r = rt->Rect();
    const Color32 c = VertexColor();
    // Corners run clockwise from the lower left, and the two triangles share the diagonal from
    // vertex 0 to vertex 2.
    vh.AddVert(Vector3(r.x, r.y, 0.0f), c, Vector2(0.0f, 0.0f));
    vh.AddVert(Vector3(r.x, r.y + r.height, 0.0f), c, Vector2(0.0f, 1.0f));
    vh.AddVert(Vector3(r.x + r.width, r.y + r.height, 0.0f), c, Vector2(1.0f, 1.0f));
    vh.AddVert(Vector3(r.x + r.width, r.y, 0.0f), c, Vector2(1.0f, 0.0f));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::IsRaycastLocationValid(Vector2 /*screenPoint*/, const EventCamera* /*eventCamera*/) {
    return true;
}

void Graphic::Rebuild() {
    if (!VerticesDirty()) return;
    // Cleared before the build, so a change marked during OnPopulateMesh isn't lost and causes
    // another rebuild next time.
    m_verticesDirty = false;
    VertexHelper vh;
    OnPopulateMesh(vh);
    vh.FillMesh(m_vertices, m_indices);
    ++m_rebuildCount;
}

const std::vector<UIVertex>& Graphic::Vertices() {
    Rebuild();
    return m_vertices;
}

const std::vector<std::uint32_t>& Graphic::Indices() {
    Rebuild();
    return m_indices;
}

void Graphic::Awake() {
    if (!GetRectTransform())
        Log::Error("UI: " + TypeName() + " on " + GetGameObject().name + " needs a RectTransform");
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool target) {
    if (target == m_raycastTarget) return;
    m_raycastTarget = target;
    // The mesh doesn't depend on this flag, so it stays as it is; only the world's structure
    // version is bumped.
    GetGameObject().GetWorld().BumpStructureVersion(GetGameObject());
}

}  // namespace engine::ui
