// Whether a query reports trigger colliders.
#pragma once

namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::QueriesHitTriggers() says (true by default)
    Ignore,
    Collide,
};

}  // namespace engine
