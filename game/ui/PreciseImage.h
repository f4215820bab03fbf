// An image that takes pointer hits only inside a polygon: the PolygonCollider2D on the same node,
// in the node's local space. A tap inside the rectangle but outside the polygon passes through to
// whatever lies behind.
#pragma once

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/ui/Image.h"

namespace game {

class PreciseImage : public engine::ui::Image {
public:
    // The polygon on this node, looked up on first use and kept.
    engine::PolygonCollider2D* Polygon();
    void SetPolygon(engine::PolygonCollider2D* value) { polygon = value; }

    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::ui::EventCamera* eventCamera) override;

private:
    engine::Ref<engine::PolygonCollider2D> polygon;
    bool m_reportedMissing = false;
};

}  // namespace game
