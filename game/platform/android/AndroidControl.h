// Calls into the Android host activity by method name. Off Android there is no activity: calls
// are skipped, and some answer at once.
#pragma once

#include "game/foundation/ControlsBase.h"

namespace game {

class AndroidControl : public ControlsBase<AndroidControl> {
public:
    AndroidControl() = default;
    bool m_IsInit = false;
    void Init() { m_IsInit = true; }
    // The host's answer to whether a rewarded video is available; off Android isAD is left as
    // it was.
    void IsHasRewardVideo(bool& isAD);
};

}  // namespace game
