#include "engine/physics/PlanarBoxBoxAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <array>
#include <new>

namespace engine {
namespace {

constexpr int kAnyPlane = -2;
constexpr int kNoPlane = -1;

int PlaneAxisOf(const btCollisionObject& object) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (!body || body->isStaticOrKinematicObject()) return kAnyPlane;
    const btVector3& linear = body->getLinearFactor();
    const btVector3& angular = body->getAngularFactor();
    for (int k = 0; k < 3; ++k) {
        if (linear[k] == btScalar(0) && angular[(k + 1) % 3] == btScalar(0) &&
            angular[(k + 2) % 3] == btScalar(0))
            return k;
    }
    return kNoPlane;
}

// The axis (0, 1, 2) across the plane both objects of a pair are held to, or kNoPlane when one
// of them is free to move across it or to tip. A body that does not move (static, kinematic)
// goes with any plane.
int SharedPlaneAxis(const btCollisionObject& a, const btCollisionObject& b) {
    const int axisA = PlaneAxisOf(a);
    const int axisB = PlaneAxisOf(b);
    if (axisA == kNoPlane || axisB == kNoPlane) return kNoPlane;
    if (axisA == kAnyPlane) return axisB == kAnyPlane ? kNoPlane : axisB;
    if (axisB == kAnyPlane || axisB == axisA) return axisA;
    return kNoPlane;
}

// Gathers one pair's contact points, then hands on all but the back point of each front and
// back pair. Points of a pair share the normal and stand at the same place in the plane (up to
// rounding); the one further along the plane's axis is kept, always the same one, so the
// contact cache finds it again next step.
class FrontPoints final : public btDiscreteCollisionDetectorInterface::Result {
public:
    FrontPoints(int axis, btScalar tolerance) : m_axis(axis), m_tolerance(tolerance) {}

    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
        if (m_count < static_cast<int>(m_points.size()))
            m_points[m_count++] = {normal, point, depth};
    }

    void HandOn(btManifoldResult& result) const {
        for (int i = 0; i < m_count; ++i) {
            if (HasFrontTwin(i)) continue;
            result.addContactPoint(m_points[i].normal, m_points[i].point, m_points[i].depth);
        }
    }

private:
    struct Point {
        btVector3 normal;
        btVector3 point;
        btScalar depth;
    };

    bool HasFrontTwin(int i) const {
        const Point& p = m_points[i];
        for (int j = 0; j < m_count; ++j) {
            if (j == i) continue;
            const Point& q = m_points[j];
            if (!Twins(p, q)) continue;
            const btScalar mine = p.point[m_axis];
            const btScalar theirs = q.point[m_axis];
            if (theirs > mine || (theirs == mine && j < i)) return true;
        }
        return false;
    }

    bool Twins(const Point& p, const Point& q) const {
        if (p.normal.dot(q.normal) < btScalar(0.9999)) return false;
        btVector3 apart = p.point - q.point;
        apart[m_axis] = btScalar(0);
        return apart.length2() <= m_tolerance * m_tolerance &&
               btFabs(p.depth - q.depth) <= m_tolerance;
    }

    int m_axis;
    btScalar m_tolerance;
    // The box-box test reports four points at most; room for more costs nothing.
    std::array<Point, 8> m_points;  // read only up to m_count
    int m_count = 0;
};

btScalar SmallestHalf(const btBoxShape& box) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    return std::min({half.x(), half.y(), half.z()});
}

}  // namespace

PlanarBoxBoxAlgorithm::PlanarBoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                             const btCollisionObjectWrapper* a,
                                             const btCollisionObjectWrapper* b)
    : btActivatingCollisionAlgorithm(info, a, b) {
    if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
        m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

PlanarBoxBoxAlgorithm::~PlanarBoxBoxAlgorithm() {
    if (m_manifold) m_dispatcher->releaseManifold(m_manifold);
}

void PlanarBoxBoxAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                             const btCollisionObjectWrapper* b,
                                             const btDispatcherInfo& info,
                                             btManifoldResult* result) {
    if (!m_manifold) return;
    const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
    result->setPersistentManifold(m_manifold);

    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
    input.m_transformA = a->getWorldTransform();
    input.m_transformB = b->getWorldTransform();
    btBoxBoxDetector detector(boxA, boxB);
    const int axis = SharedPlaneAxis(*a->getCollisionObject(), *b->getCollisionObject());
    if (axis == kNoPlane) {
        detector.getClosestPoints(input, *result, info.m_debugDraw);
    } else {
        const btScalar tolerance =
            btScalar(1e-2) * std::min(SmallestHalf(*boxA), SmallestHalf(*boxB));
        FrontPoints points(axis, tolerance);
        detector.getClosestPoints(input, points, info.m_debugDraw);
        points.HandOn(*result);
    }
    // Points kept from earlier steps that have slid apart or separated go.
    result->refreshContactPoints();
}

void PlanarBoxBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_manifold) manifolds.push_back(m_manifold);
}

btCollisionAlgorithm* PlanarBoxBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    // Bullet owns its algorithms in its own pool and destroys them in place.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PlanarBoxBoxAlgorithm));
    return new (memory) PlanarBoxBoxAlgorithm(info, a, b);
}

}  // namespace engine
