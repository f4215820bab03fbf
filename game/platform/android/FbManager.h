// The manager of one advert network the game does not ship; it does nothing.
#pragma once

#include "game/foundation/Singleton.h"

namespace game {

class FbManager : public Util::Singleton<FbManager> {
public:
    FbManager() = default;
    void Init() override {}
    void initFb() {}
};

}  // namespace game
