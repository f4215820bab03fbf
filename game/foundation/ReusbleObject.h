// Base of components that reset themselves when their pooled object is reused. The pool reaches
// them by message name, so both operations are exposed under their own names.
#pragma once

#include "engine/core/Component.h"
#include "game/foundation/IReusable.h"

namespace game {

class ReusbleObject : public engine::Component, public IReusable {
public:
    ReusbleObject() {
        ExposeMethod("OnSpawn", [this] { OnSpawn(); });
        ExposeMethod("OnUnspawn", [this] { OnUnspawn(); });
    }
};

}  // namespace game
