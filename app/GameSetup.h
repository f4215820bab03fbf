// Everything the game needs from the engine, in one place for the executable and the tests:
// the modules (physics, tweens, UI events, and drawing and sound when there is a device), the
// layers, the object templates and the scenes "Splash" (the first of a plain start) and "Main".
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/battle/GameType.h"
#include "game/ui/KeptGames.h"

namespace app {

struct GameSetupOptions {
    bool window = false;  // a renderer and sound on the engine's backend
    // The player's language (the stored choice, else the system's); else English as written,
    // as every test expects, whatever the machine it runs on speaks.
    bool playerLanguage = false;
    // The player's kept games, for the daily panel (none: nothing is kept). Not owned: it must
    // outlive the engine.
    game::KeptGames* keptGames = nullptr;
};

// The catalogues of the game's words, bound (once) where the executable finds them (see
// FindLocale). InstallGame does it for the player's language; the command line's usage text
// needs it before that.
void BindTranslations();

void InstallGame(engine::Engine& engine, const GameSetupOptions& options = {});

// The translation domain of every text the game shows.
inline constexpr const char* kTextDomain = "doubledrop";

// Starts the SDK layer over the native library (once, at start-up, after InstallGame). The
// executable does; the game-flow tests leave it off, the SDK's own tests start it themselves.
void StartSdk();

// The physics tuning of the board.
engine::PhysicsSettings GamePhysicsSettings();

// The command line's names of the modes: ball, cube, cubesz, classic (unknown: ball).
game::GameType ModeFromName(const std::string& name);
const char* ModeName(game::GameType type);

// Starts a mode as the home screen's button would.
void StartMode(game::GameType type);
// Starts the daily board's game of `date` as the daily panel's button would.
void StartDaily(const std::string& date);

}  // namespace app
