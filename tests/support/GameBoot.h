// Starts the whole game on an engine the way the executable does, from fresh data singletons:
// install the game, load "Main" and run one frame (the panels bind their buttons when they
// start). Shared by the game-flow tests and the benchmarks.
#pragma once

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "game/battle/CubeManager.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/DailyBoard.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"

namespace testsupport {

inline bool BootGame(engine::Engine& engine) {
    game::StaticData::ResetForTests();
    game::GameData::ResetForTests();
    game::DailyBoard::ResetForTests();
    game::CubeManager::ResetForTests();
    game::ClassicCubeManager::ResetForTests();
    app::InstallGame(engine);
    if (!engine.LoadSceneNow("Main")) return false;
    engine.Run(1);
    return true;
}

}  // namespace testsupport
