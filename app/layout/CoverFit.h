// Keeps a picture covering its parent without stretching it: the picture keeps its sprite's
// shape and grows, centred, until it reaches every edge; what overflows lies off the screen.
// A portrait picture on a landscape window shows its middle band. Place the node centred on
// its parent.
#pragma once

#include "engine/core/Engine.h"

namespace app::layout {

class CoverFit : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace app::layout
