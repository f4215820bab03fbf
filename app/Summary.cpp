#include "app/Summary.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/BoardWatch.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CubeManager.h"
#include "game/data/GameData.h"

namespace app {

std::string MakeSummary(int frames) {
    nlohmann::ordered_json j;
    j["scene"] = engine::SceneManager::ActiveSceneName();
    if (!game::BattleManager::Existing()) {
        // The main scene never loaded (a short plain start ends on the splash): no game yet.
        for (const char* key : {"mode", "frames", "level", "grade", "score", "bestScore", "bodies",
                                "gold", "merges", "deepestPress", "escaped"})
            j[key] = nullptr;
        j["frames"] = frames;
        return j.dump();
    }
    game::BattleManager& battle = game::BattleManager::Instance();
    game::GameData& data = game::GameData::Instance();
    const game::ModelInfo& m = data.ModelInfo();
    j["mode"] = ModeName(battle.gameType);
    j["frames"] = frames;
    j["level"] = m.Level;
    j["grade"] = m.Grade;
    j["score"] = m.Score;
    j["bestScore"] = m.BestScore;
    j["bodies"] = game::CubeManager::Instance().cubeList.size();
    j["gold"] = data.PlayerInfo().Gold;
    j["merges"] = battle.mergeCount;
    const BoardWatch* watch = BoardWatch::Find();
    // In thousandths of a unit: enough to compare runs, and the line stays short. Ahead of
    // `escaped`, which has always closed the line.
    j["deepestPress"] = watch ? std::round(watch->DeepestPress() * 1000.0f) / 1000.0 : 0.0;
    j["escaped"] = watch ? watch->Escaped() : 0;
    return j.dump();
}

}  // namespace app
