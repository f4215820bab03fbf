// The scene object the host activity sends its answers to, by name (kObjectName), as messages
// with one string argument; each forwards to AndroidControl. It survives scene loads.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class AndroidHelper : public engine::Component {
public:
    // The name the host addresses its messages to.
    static constexpr const char* kObjectName = "AndroidHelper";

    AndroidHelper();
    void Awake() override;

    void AdCompleteCallback();
    void AdSkipCallback();
    void AdCloseCallback();
    void AdErrorCallback();
    void AdReadyCallback();
    void CallBackAdMessage(const std::string& message);
};

}  // namespace game
