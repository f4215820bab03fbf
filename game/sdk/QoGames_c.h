// The native library's platform-service entry points.
#pragma once

#include <cstdint>

#include "game/sdk/EntryPoint.h"

namespace vexo {

// Binds the library's platform services by name to typed C signatures, which QoGames calls with
// C++ values turned into C ones. Only C-compatible types cross: text goes in as const char*, text
// comes back through a caller's buffer with its size, and listeners are bare function pointers
// without a context argument. The compiler cannot check these signatures against the library, so a
// changed parameter must be changed on both sides.
class QoGames_c {
public:
    // The native-facing listener forms; booleans cross as 32-bit integers.
    using CListener = void (*)();
    using COpenExitGameCallback = void (*)(int32_t isConfirmExit);

    // The result comes back through four pointers, which QoGames points at local floats for the
    // length of the call.
    static inline constinit EntryPoint<void(float* left, float* top, float* right, float* bottom)>
        Vexo_Games_getSafeInsets{"Vexo_Games_getSafeInsets"};
    static inline constinit EntryPoint<void(CListener onRemoveSplashScreenFinishListener)>
        Vexo_Games_onSplashScreenFinish{"Vexo_Games_onSplashScreenFinish"};
    static inline constinit EntryPoint<void(CListener onBecameForegroundListener)>
        Vexo_Games_setOnBecameForegroundListener{"Vexo_Games_setOnBecameForegroundListener"};
    static inline constinit EntryPoint<void(CListener onBecameBackgroundListener)>
        Vexo_Games_setOnBecameBackgroundListener{"Vexo_Games_setOnBecameBackgroundListener"};
    static inline constinit EntryPoint<void(CListener onAwakenListener)>
        Vexo_Games_setOnAwakenListener{"Vexo_Games_setOnAwakenListener"};
    static inline constinit EntryPoint<void(const char* text)> Vexo_Games_showToast{
        "Vexo_Games_showToast"};
    static inline constinit EntryPoint<int32_t()> Vexo_Games_isExitGame{"Vexo_Games_isExitGame"};
    // The answer arrives later through the callback as an integer, which QoGames turns into a
    // bool.
    static inline constinit EntryPoint<void(COpenExitGameCallback isConfirmExit)>
        Vexo_Games_openExitGame{"Vexo_Games_openExitGame"};
    static inline constinit EntryPoint<int32_t(const char* text)> Vexo_Games_isBadWord{
        "Vexo_Games_isBadWord"};
    static inline constinit EntryPoint<void(CListener onPauseMusicFunc)> Vexo_Games_onPauseMusic{
        "Vexo_Games_onPauseMusic"};
    static inline constinit EntryPoint<void(CListener onResumeMusicFunc)> Vexo_Games_onResumeMusic{
        "Vexo_Games_onResumeMusic"};
    static inline constinit EntryPoint<int32_t()> Vexo_Games_hasVibrator{"Vexo_Games_hasVibrator"};
    static inline constinit EntryPoint<void(int32_t milliseconds, int32_t amplitude)>
        Vexo_Games_vibrate{"Vexo_Games_vibrate"};
    static inline constinit EntryPoint<void()> Vexo_Games_cancelVibrate{"Vexo_Games_cancelVibrate"};
    // The size is the buffer's capacity in bytes, 1024 from QoGames. Nothing is returned, so the
    // caller finds the text's length by searching for the terminator.
    static inline constinit EntryPoint<void(char* userId, int32_t size)> Vexo_Games_getUserId{
        "Vexo_Games_getUserId"};
    // The integer is a handle rather than a count: QoGames takes values above 0 as an entry and
    // the rest as none.
    static inline constinit EntryPoint<int32_t(const char* position)>
        Vexo_Games_fetchPromoteAppData{"Vexo_Games_fetchPromoteAppData"};
    static inline constinit EntryPoint<void(int32_t id, char* url, int32_t size)>
        Vexo_Games_getPromoteAppPosition{"Vexo_Games_getPromoteAppPosition"};
    static inline constinit EntryPoint<void(int32_t id, char* title, int32_t size)>
        Vexo_Games_getPromoteAppTitle{"Vexo_Games_getPromoteAppTitle"};
    static inline constinit EntryPoint<void(int32_t id, char* desc, int32_t size)>
        Vexo_Games_getPromoteAppDesc{"Vexo_Games_getPromoteAppDesc"};
    static inline constinit EntryPoint<void(int32_t id, char* url, int32_t size)>
        Vexo_Games_getPromoteAppIconUrl{"Vexo_Games_getPromoteAppIconUrl"};
    static inline constinit EntryPoint<int32_t(int32_t id)> Vexo_Games_openPromoteApp{
        "Vexo_Games_openPromoteApp"};
};

}  // namespace vexo
