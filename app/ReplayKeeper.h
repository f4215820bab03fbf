// Keeps the player's best games in the data folder's "replays/": the best game of each mode
// (best-ball.txt, ...) and the best game of each day's daily board (daily-YYYY-MM-DD.txt, the 30
// newest days). Every run a person plays is recorded in memory from its first frame; a game that
// ends (home, given up, or in play when the game closes) with a better score than the kept one
// is written as that run up to its end, with a header that says which game it claims. A replay
// of it starts the run again and plays every frame up to there, which is exactly the game.
// "replays/index.json" holds the kept scores; the files are written whole or not at all.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/GameRecording.h"
#include "engine/core/Engine.h"
#include "game/battle/GameType.h"

namespace app {

class ReplayKeeper {
public:
    static constexpr std::size_t kDailyKept = 30;
    // The most a run's recording may hold in memory (a few hours of play in a window).
    static constexpr std::size_t kMaxRunBytes = 32u << 20;
    static constexpr const char* kFolder = "replays";

    ReplayKeeper(engine::Engine& engine, std::filesystem::path dataPath, RecordingStart start);
    ~ReplayKeeper();
    ReplayKeeper(const ReplayKeeper&) = delete;
    ReplayKeeper& operator=(const ReplayKeeper&) = delete;

    // At the end of the run: the game still in play, if any, is offered too.
    void Finish();

    // The file a game of `mode` (of `day`'s daily board when given) is kept in.
    static std::string FileName(game::GameType mode, const std::string& day);
    // The kept scores of `folder`'s index (empty when there is none or it cannot be read).
    static std::map<std::string, int> ReadIndex(const std::filesystem::path& folder);

private:
    void GameEnded(game::GameType mode, int score, const std::string& end, int frames);

    engine::Engine& m_engine;
    std::filesystem::path m_folder;
    RecordingStart m_start;
    int m_ended = 0;
    bool m_warned = false;
};

}  // namespace app
