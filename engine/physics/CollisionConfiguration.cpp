#include "engine/physics/CollisionConfiguration.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace engine {
namespace {

// Bullet keeps its manifolds and pair algorithms in pools made (and written through) up front,
// 4096 of each by default: over 4 MB for every world, a few milliseconds of each start. A full
// board has a few hundred pairs; past the pools' size Bullet takes memory from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

CollisionConfiguration::CollisionConfiguration() : btDefaultCollisionConfiguration(PoolSizes()) {}

btCollisionAlgorithmCreateFunc* CollisionConfiguration::getCollisionAlgorithmCreateFunc(
    int proxyType0, int proxyType1) {
    if (proxyType0 == BOX_SHAPE_PROXYTYPE && proxyType1 == BOX_SHAPE_PROXYTYPE) return &m_boxBox;
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace engine
