#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Enabled canvases in the order they were enabled; destroyed ones read as null and are dropped.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

}  // namespace

void Canvas::SetReferenceResolution(Vector2 resolution) {
    if (resolution.x <= 0.0f || resolution.y <= 0.0f) {
        Log::Error("UI: a canvas reference resolution must be positive");
        return;
    }
    m_referenceResolution = resolution;
    UpdateScreenRect();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
    UpdateScreenRect();
}

float Canvas::ScaleFactor() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    if (w <= 0.0f || h <= 0.0f) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    const float logW = std::log2(w / m_referenceResolution.x);
    const float logH = std::log2(h / m_referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m_match);
}

void Canvas::UpdateScreenRect() {
    if (!IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const float scale = ScaleFactor();
    if (screen == m_appliedScreen && scale == m_appliedScale) return;
    m_appliedScreen = screen;
    m_appliedScale = scale;
    rt->SetLocalScale(Vector3(scale, scale, 1.0f));
    rt->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    rt->SetPivot(Vector2(0.5f));
    rt->SetSizeDelta(screen / scale);
    // At the root the anchored position is the local position: the screen's centre in pixels.
    rt->SetAnchoredPosition(screen * 0.5f);
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    auto& registry = Registry();
    std::erase_if(registry, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const auto& c : registry) {
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c.Get());
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->m_sortingOrder < b->m_sortingOrder;
    });
    return out;
}

void Canvas::Awake() {
    if (!GetRectTransform())
        Log::Error("UI: Canvas on " + GetGameObject().name + " needs a RectTransform");
}

void Canvas::OnEnable() {
    Registry().emplace_back(this);
    m_appliedScale = -1.0f;
    UpdateScreenRect();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void Canvas::SetSortingOrder(int order) {
    if (order == m_sortingOrder) return;
    m_sortingOrder = order;
    // Which canvas is on top decides hits: cached ones start over.
    GetGameObject().GetWorld().BumpStructureVersion(GetGameObject());
}

}  // namespace engine::ui
