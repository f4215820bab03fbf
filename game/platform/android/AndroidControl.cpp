#include "game/platform/android/AndroidControl.h"

#include "engine/core/Application.h"

namespace game {

void AndroidControl::IsHasRewardVideo(bool& isAD) {
    if (!engine::Application::IsAndroid()) return;
    // An Android build binds the host activity here; the desktop never reaches this line.
    (void)isAD;
}

}  // namespace game
