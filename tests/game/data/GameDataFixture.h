// A headless engine with fresh data singletons and the shipped tables.
#pragma once

#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "game/battle/BattleManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class GameDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetData();
    }
    void ResetData() {
        game::StaticData::ResetForTests();
        game::GameData::ResetForTests();
    }
    std::string ArchivePath() const { return (DataDir() / "persistentInfo.json").string(); }
    std::string ArchiveText() const { return engine::ReadWholeFile(ArchivePath()).value_or(""); }
    void WriteArchive(const std::string& text) const {
        std::ofstream(ArchivePath(), std::ios::binary | std::ios::trunc) << text;
    }
    game::StaticData& Data() { return game::StaticData::Instance(); }
    game::GameData& Game() { return game::GameData::Instance(); }
};

inline const std::string kNewModel =
    R"({"Exp":0,"Grade":1,"BestLevel":0,"Level":1,"Score":0,"BestScore":0,"CubeDataList":null})";

inline const std::string kFirstArchive =
    R"({"FileVersion":2.200000047683716,"ResurgenceTime":null,"IsShake":false,"Gold":100,)"
    R"("BallInfo":)" +
    kNewModel + R"(,"CubeInfo":)" + kNewModel + R"(,"CubeSZInfo":)" + kNewModel +
    R"(,"ClassicInfo":)" + kNewModel +
    R"(,"SmokeBallCount":1,"HeavyBallCount":1,"SelectBallID":201,"SelectSkinID":301,)"
    R"("BallIDList":[201],"SkinIDList":[301]})"
    "\n";

}  // namespace testsupport
