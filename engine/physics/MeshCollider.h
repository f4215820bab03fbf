// A convex body shaped like a mesh: the convex hull of its vertices (hollows and holes of the
// mesh are filled). The vertices are copied when the mesh is set, so the mesh need not outlive
// the collider; set it again after changing the mesh.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    void SetMesh(const Mesh& mesh);
    const std::vector<Vector3>& Points() const { return m_points; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(float margin) const override;
    void ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const override;

private:
    std::vector<Vector3> m_points;
    std::string m_meshName;
};

}  // namespace engine
