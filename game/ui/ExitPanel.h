// The back-key dialog.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class ExitPanel : public engine::Component {
public:
    void Open() {}
};

}  // namespace game
