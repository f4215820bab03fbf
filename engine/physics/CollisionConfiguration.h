// Bullet's default collision set-up, with the engine's own box-box contacts (see
// PlanarBoxBoxAlgorithm). Every Bullet world of the engine, and any bare world set beside one to
// measure it, is made from this.
#pragma once

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "engine/physics/PlanarBoxBoxAlgorithm.h"

namespace engine {

class CollisionConfiguration final : public btDefaultCollisionConfiguration {
public:
    CollisionConfiguration();
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                    int proxyType1) override;

private:
    PlanarBoxBoxAlgorithm::CreateFunc m_boxBox;
};

}  // namespace engine
