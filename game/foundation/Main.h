// The entry component of the main scene: brings up the data, sets the input mode, asks the host
// about rewarded videos, and maps the back key (Escape, a controller's B) to the exit dialog, or
// to the "no" of a dialog that is open.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class Main : public engine::Component {
public:
    void Awake() override;
    void Update() override;
};

}  // namespace game
