// What the platform-service entry points keep: the listeners the application registered, the
// safe-area insets (none on the desktop) and the promotion entries.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vexo/vexo.h"

namespace vexo_impl {

enum class GameEvent {
    SplashScreenFinish,
    BecameForeground,
    BecameBackground,
    Awaken,
    PauseMusic,
    ResumeMusic
};

struct PromoteApp {
    int32_t id = 0;
    std::string position;
    std::string title;
    std::string desc;
    std::string iconUrl;
};

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct GamesState {
    std::mutex mutex;
    Vexo_Listener listeners[6] = {};
    Vexo_ExitGameCallback exitGame = nullptr;
    std::optional<Insets> insets;
    std::vector<PromoteApp> promoteApps;
    std::string userId;  // read or made on first use

    void Reset();
    // Queues the event's listener for the application thread (called on the library thread).
    void Raise(GameEvent event);
    void AnswerExitGame(int32_t isConfirmExit);
    const PromoteApp* FindPromoteApp(int32_t id) const;  // with `mutex` held
};

GamesState& Games();

// The stable user id: made once and kept in <data>/vexo/user-id.
std::string UserId();

}  // namespace vexo_impl
