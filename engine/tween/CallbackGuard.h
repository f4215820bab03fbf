// Tween callbacks are game code run from inside the engine's frame: an exception from one is
// logged and must go no further.
#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Runs `f`; false (and one log line) when it threw.
template <class F>
bool CallGuarded(F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        Log::CaughtException("Tween.callback");
    }
    return false;
}

}  // namespace engine
