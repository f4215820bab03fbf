// A convex body shaped like a mesh: the convex hull of its vertices (hollows and holes of the
// mesh are filled). The points are copied, so the mesh need not outlive the collider; set them
// again after changing the mesh. Physics knows nothing of the render model: callers pass the
// vertices (`mesh.vertices`) and, for the log, the mesh's name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    void SetPoints(std::vector<Vector3> points, std::string sourceName = {});
    const std::vector<Vector3>& Points() const { return m_points; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(float margin) const override;
    void ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const override;

private:
    std::vector<Vector3> m_points;
    std::string m_meshName;
};

}  // namespace engine
