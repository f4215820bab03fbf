// A headless engine with fresh data singletons and the shipped tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileWriter.h"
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
    void TearDown() override {
        EngineTest::TearDown();  // the writer finishes first
        engine::FileFaults::Clear();
    }
    // As if the game stopped (its saves landed) and started again.
    void ResetData() {
        engine::FileWriter::FlushCurrent();
        game::StaticData::ResetForTests();
        game::GameData::ResetForTests();
    }
    std::string ArchivePath() const { return (DataDir() / "persistentInfo.json").string(); }
    // The archive on disk once every save handed to the writer has landed.
    std::string ArchiveText() const {
        engine::FileWriter::FlushCurrent();
        return engine::ReadWholeFile(ArchivePath()).value_or("");
    }
    void WriteArchive(const std::string& text) const {
        std::ofstream(ArchivePath(), std::ios::binary | std::ios::trunc) << text;
    }
    // The dated copies kept beside the archive ("persistentInfo.json.<date>-<time>.bak").
    std::vector<std::filesystem::path> DatedCopies() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(DataDir())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("persistentInfo.json.", 0) == 0 && e.path().extension() == ".bak")
                out.push_back(e.path());
        }
        return out;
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
