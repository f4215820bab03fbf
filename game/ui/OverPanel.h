// The result panel: failure with continue or give-up, or the victory banner.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class OverPanel : public engine::Component {
public:
    void Show(bool isVictory, bool isWin) {
        this->isVictory = isVictory;
        this->isWin = isWin;
    }
    bool isVictory = false;
    bool isWin = false;
};

}  // namespace game
