/*
 * Collects the final state of the game's singletons into one line of JSON. The same keys come out
 * in the same order whether or not a game exists, so a reader can rely on them.
 */
#include "app/Summary.h"

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CubeManager.h"
#include "game/data/GameData.h"

namespace app {

std::string MakeSummary(int frames) {
    // The ordered variant keeps keys in insertion order instead of sorting them.
    nlohmann::ordered_json j;
    j["scene"] = engine::SceneManager::ActiveSceneName();
    // Existing only looks, whereas Instance would create an empty manager and report a game that
    // never was.
    if (!game::BattleManager::Existing()) {
        // The main scene never loaded (a short plain start ends on the splash): no game yet.
        for (const char* key :
             {"mode", "frames", "level", "grade", "score", "bestScore", "bodies", "gold", "merges"})
            j[key] = nullptr;
        // Overwrites the null set in the loop; the key keeps its place after mode.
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
    return j.dump();
}

}  // namespace app
