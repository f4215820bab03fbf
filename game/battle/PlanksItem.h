#pragma once

#include "engine/core/Engine.h"

namespace game {

class Planks;

// One plank of a barrier.
class PlanksItem : public engine::Component {
public:
    engine::Ref<Planks> planks;
    void Init(Planks& barrier);
};

}  // namespace game
