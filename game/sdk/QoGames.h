// Device and app services of the native library: safe-area insets, the end of the splash, the
// app's foreground and background changes, music pause requests, toasts, the exit dialog, a
// bad-word check, vibration, the user id and cross-promotion entries.
//
// Each listener slot holds one listener; registering again replaces it. The splash-finish and
// exit-dialog slots are one-shot (emptied after they run), the others stay. The library reports
// through fixed callbacks, on the main thread only, so the slots need no lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/sdk/IPromoteAppData.h"
#include "game/sdk/Rect.h"

namespace vexo {

class QoGames {
public:
    using OnSplashScreenFinishListener = std::function<void()>;
    using OnBecameForegroundListener = std::function<void()>;
    using OnBecameBackgroundListener = std::function<void()>;
    using OnAwakenListener = std::function<void()>;
    using OpenExitGameCallback = std::function<void(bool isConfirmExit)>;
    using OnPauseMusicFunc = std::function<void()>;
    using OnResumeMusicFunc = std::function<void()>;

    static Rect getSafeInsets();
    static void onSplashScreenFinish(OnSplashScreenFinishListener onSplashScreenFinishListener);
    static void setOnBecameForegroundListener(OnBecameForegroundListener listener);
    static void setOnBecameBackgroundListener(OnBecameBackgroundListener listener);
    static void setOnAwakenListener(OnAwakenListener listener);
    static void showToast(std::string_view text);
    static bool isExitGame();
    static void openExitGame(OpenExitGameCallback openExitGameCallback);
    static bool isBadWord(std::string_view text);
    static void onPauseMusic(OnPauseMusicFunc onPauseMusicFunc);
    static void onResumeMusic(OnResumeMusicFunc onResumeMusicFunc);
    static bool hasVibrator();
    static void vibrate(int32_t milliseconds, int32_t amplitude);
    static void cancelVibrate();
    static std::string getUserId();
    // The entry for the position, or null when the library has none (an id of 0 or less).
    static std::unique_ptr<IPromoteAppData> fetchPromoteAppData(std::string_view position);

    // Every slot empty again.
    static void ResetForTests();

private:
    // The fixed callbacks the library is given, one a slot.
    static void COnSplashScreenFinish() noexcept;
    static void COnBecameForeground() noexcept;
    static void COnBecameBackground() noexcept;
    static void COnAwaken() noexcept;
    static void COpenExitGame(int32_t isConfirmExit) noexcept;
    static void COnPauseMusic() noexcept;
    static void COnResumeMusic() noexcept;

    static inline OnSplashScreenFinishListener s_onSplashScreenFinishListener;
    static inline OnBecameForegroundListener s_onBecameForegroundListener;
    static inline OnBecameBackgroundListener s_onBecameBackgroundListener;
    static inline OnAwakenListener s_onAwakenListener;
    static inline OpenExitGameCallback s_openExitGameCallback;
    static inline OnPauseMusicFunc s_onPauseMusicFunc;
    static inline OnResumeMusicFunc s_onResumeMusicFunc;
};

}  // namespace vexo
