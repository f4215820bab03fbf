/*
 * Keeps the reduced motion choice in the settings, writing it only when it changes.
 */
#include "game/battle/ReducedMotion.h"

#include "engine/core/Settings.h"

namespace game {

bool ReducedMotion::IsOn() {
    return engine::Settings::GetInt(kKey, 0) != 0;
}

void ReducedMotion::Set(bool on) {
    if (on != IsOn()) engine::Settings::SetInt(kKey, on ? 1 : 0);
}

}  // namespace game
