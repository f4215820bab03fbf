// The player's choice of less motion on the screen, for those whom movement makes unwell: with
// it on, the merge bursts are left out, the level change fades instead of sweeping the camera
// down, and what blinked holds a steady colour instead. What each effect tells stays.
#pragma once

namespace game {

class ReducedMotion {
public:
    // The stored setting: "1" on, "0" (the default) off.
    static constexpr const char* kKey = "ReducedMotion";
    static bool IsOn();
    static void Set(bool on);
};

}  // namespace game
