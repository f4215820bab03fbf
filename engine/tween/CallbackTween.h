// A point on a sequence's timeline that calls a function when the sequence passes it.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

class CallbackTween final : public Tween {
public:
    explicit CallbackTween(std::function<void()> callback) : Tween(0.0f) {
        OnComplete(std::move(callback));
    }

private:
    void Startup() override {}
    void Render(double /*elapsed*/) override {}
};

}  // namespace engine
