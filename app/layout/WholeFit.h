// Keeps a picture whole inside its parent without stretching it: the picture keeps its sprite's
// shape and grows, centred, until it reaches two opposite edges. A portrait picture on a
// landscape window stands at full height in the middle, with the window's background beside it.
// Place the node centred on its parent.
#pragma once

#include "engine/core/Engine.h"

namespace app::layout {

class WholeFit : public engine::Component {
public:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace app::layout
