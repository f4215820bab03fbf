// Starts the whole game on an engine the way the executable does, from fresh data singletons:
// install the game, load "Main" and run one frame (the panels bind their buttons when they
// start). Shared by the game-flow tests and the benchmarks.
#pragma once

#include <functional>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "game/battle/CubeManager.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/DailyBoard.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"

namespace testsupport {

// `beforeMain` runs between the two (to choose settings the scene reads as it starts).
inline bool BootGame(engine::Engine& engine, const std::function<void()>& beforeMain = {}) {
    game::StaticData::ResetForTests();
    game::GameData::ResetForTests();
    game::DailyBoard::ResetForTests();
    game::CubeManager::ResetForTests();
    game::ClassicCubeManager::ResetForTests();
    app::InstallGame(engine);
    if (beforeMain) beforeMain();
    if (!engine.LoadSceneNow("Main")) return false;
    engine.Run(1);
    return true;
}

}  // namespace testsupport
