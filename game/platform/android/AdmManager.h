// The manager of one advert network the game does not ship; it does nothing.
#pragma once

#include "game/foundation/Singleton.h"

namespace game {

class AdmManager : public Util::Singleton<AdmManager> {
public:
    AdmManager() = default;
    void Init() override {}
    void initAdm() {}
};

}  // namespace game
