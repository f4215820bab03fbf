// Box-box contacts for bodies held to a plane.
//
// A box that may only slide in a plane and turn about the plane's normal touches another such
// box along a strip that runs across the plane: Bullet's box-box test gives a contact point at
// each end of the strip, front and back, in pairs that stand at the same place in the plane.
// For bodies that cannot move across the plane or tip over, the two points of a pair push and
// hold alike, so one of them is only work: for the contact rows, the friction rows and the
// point cache, every step. This test keeps the front point of each pair (points within a
// hundredth of the smaller box's half size of each other in the plane count as a pair). Pairs
// with a body that is free in three dimensions get every point, as before.
#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace engine {

class PlanarBoxBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    PlanarBoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                          const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);
    ~PlanarBoxBoxAlgorithm() override;
    PlanarBoxBoxAlgorithm(const PlanarBoxBoxAlgorithm&) = delete;
    PlanarBoxBoxAlgorithm& operator=(const PlanarBoxBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    // Boxes are swept by the world's continuous collision, not by the pair.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

private:
    btPersistentManifold* m_manifold = nullptr;
};

}  // namespace engine
