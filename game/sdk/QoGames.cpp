/*
 * Forwards the game's service calls to the native library and brings its reports back to C++
 * listeners. A plain C function pointer cannot carry a std::function's state, so a registration
 * keeps the listener in a static slot and hands the library a fixed static function that reads
 * that slot. RunKept and RunOnce then decide whether the slot survives the report and keep
 * exceptions from reaching the library's frames.
 */
#include "game/sdk/QoGames.h"

#include <array>
#include <cstring>

#include "engine/core/Log.h"
#include "game/sdk/PromoteAppData.h"
#include "game/sdk/QoGames_c.h"

namespace vexo {
namespace {

// A listener that stays in its slot for later reports.
void RunKept(const std::function<void()>& listener, const char* where) noexcept {
    try {
        // Calling an empty std::function throws, so a cleared slot is skipped here rather than
        // logged as an exception.
        if (listener) {
            // A copy: the listener may replace itself while it runs.
            auto run = listener;
            run();
        }
    } catch (...) {
        engine::Log::CaughtException(where);
    }
}

// A one-shot callback: emptied before it runs, so it runs at most once per registration.
template <class Callback, class... Args>
void RunOnce(Callback& slot, const char* where, Args... args) noexcept {
    try {
        if (!slot) return;
        Callback run = std::move(slot);
        // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
        // Doing so before the call lets the callback register a successor in the same slot without
        // losing it.
        slot = nullptr;
        run(args...);
    } catch (...) {
        engine::Log::CaughtException(where);
    }
}

}  // namespace

Rect QoGames::getSafeInsets() {
    // The edges start at 0, so a call that writes nothing yields an all-zero rectangle.
    float left = 0, top = 0, right = 0, bottom = 0;
    QoGames_c::Vexo_Games_getSafeInsets(&left, &top, &right, &bottom);
    return Rect(left, top, right, bottom);
}

void QoGames::onSplashScreenFinish(OnSplashScreenFinishListener onSplashScreenFinishListener) {
    // The listener is stored before the library is told, so a report made during the registration
    // call already finds it.
    s_onSplashScreenFinishListener = std::move(onSplashScreenFinishListener);
    QoGames_c::Vexo_Games_onSplashScreenFinish(&QoGames::COnSplashScreenFinish);
}

void QoGames::setOnBecameForegroundListener(OnBecameForegroundListener listener) {
    s_onBecameForegroundListener = std::move(listener);
    QoGames_c::Vexo_Games_setOnBecameForegroundListener(&QoGames::COnBecameForeground);
}

void QoGames::setOnBecameBackgroundListener(OnBecameBackgroundListener listener) {
    s_onBecameBackgroundListener = std::move(listener);
    QoGames_c::Vexo_Games_setOnBecameBackgroundListener(&QoGames::COnBecameBackground);
}

void QoGames::setOnAwakenListener(OnAwakenListener listener) {
    s_onAwakenListener = std::move(listener);
    QoGames_c::Vexo_Games_setOnAwakenListener(&QoGames::COnAwaken);
}

void QoGames::showToast(std::string_view text) {
    QoGames_c::Vexo_Games_showToast(CString(text));
}

bool QoGames::isExitGame() {
    // A call that gives no value counts as 0 and so as false; any non-zero answer is true.
    return QoGames_c::Vexo_Games_isExitGame().value_or(0) != 0;
}

void QoGames::openExitGame(OpenExitGameCallback openExitGameCallback) {
    // A second call before the first answer replaces the waiting callback, which then never runs.
    s_openExitGameCallback = std::move(openExitGameCallback);
    QoGames_c::Vexo_Games_openExitGame(&QoGames::COpenExitGame);
}

bool QoGames::isBadWord(std::string_view text) {
    return QoGames_c::Vexo_Games_isBadWord(CString(text)).value_or(0) != 0;
}

void QoGames::onPauseMusic(OnPauseMusicFunc onPauseMusicFunc) {
    s_onPauseMusicFunc = std::move(onPauseMusicFunc);
    QoGames_c::Vexo_Games_onPauseMusic(&QoGames::COnPauseMusic);
}

void QoGames::onResumeMusic(OnResumeMusicFunc onResumeMusicFunc) {
    s_onResumeMusicFunc = std::move(onResumeMusicFunc);
    QoGames_c::Vexo_Games_onResumeMusic(&QoGames::COnResumeMusic);
}

bool QoGames::hasVibrator() {
    return QoGames_c::Vexo_Games_hasVibrator().value_or(0) != 0;
}

void QoGames::vibrate(int32_t milliseconds, int32_t amplitude) {
    QoGames_c::Vexo_Games_vibrate(milliseconds, amplitude);
}

void QoGames::cancelVibrate() {
    QoGames_c::Vexo_Games_cancelVibrate();
}

std::string QoGames::getUserId() {
    // Zero-filled, so an untouched buffer gives an empty id. The bounded strnlen also copes with a
    // full buffer without a terminator: the result is then 1024 characters, with no read past the
    // end.
    std::array<char, 1024> buffer{};
    QoGames_c::Vexo_Games_getUserId(buffer.data(), static_cast<int32_t>(buffer.size()));
    return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

std::unique_ptr<IPromoteAppData> QoGames::fetchPromoteAppData(std::string_view position) {
    // No answer becomes id 0 and so null, as does -1; an id of 7 would be wrapped in an object.
    const int32_t id = QoGames_c::Vexo_Games_fetchPromoteAppData(CString(position)).value_or(0);
    if (id <= 0) return nullptr;
    return std::make_unique<PromoteAppData>(id);
}

void QoGames::COnSplashScreenFinish() noexcept {
    RunOnce(s_onSplashScreenFinishListener, "QoGames.COnSplashScreenFinish");
}
void QoGames::COnBecameForeground() noexcept {
    RunKept(s_onBecameForegroundListener, "QoGames.COnBecameForeground");
}
void QoGames::COnBecameBackground() noexcept {
    RunKept(s_onBecameBackgroundListener, "QoGames.COnBecameBackground");
}
void QoGames::COnAwaken() noexcept {
    RunKept(s_onAwakenListener, "QoGames.COnAwaken");
}
void QoGames::COpenExitGame(int32_t isConfirmExit) noexcept {
    // Any non-zero integer becomes true, so both 1 and -1 confirm the exit.
    RunOnce(s_openExitGameCallback, "QoGames.COpenExitGame", isConfirmExit != 0);
}
void QoGames::COnPauseMusic() noexcept {
    RunKept(s_onPauseMusicFunc, "QoGames.COnPauseMusic");
}
void QoGames::COnResumeMusic() noexcept {
    RunKept(s_onResumeMusicFunc, "QoGames.COnResumeMusic");
}

// Clears only the slots; the library is not told. A report that still arrives through a fixed
// callback finds its slot empty and does nothing.
void QoGames::ResetForTests() {
    s_onSplashScreenFinishListener = nullptr;
    s_onBecameForegroundListener = nullptr;
    s_onBecameBackgroundListener = nullptr;
    s_onAwakenListener = nullptr;
    s_openExitGameCallback = nullptr;
    s_onPauseMusicFunc = nullptr;
    s_onResumeMusicFunc = nullptr;
}

}  // namespace vexo
