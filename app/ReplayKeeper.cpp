/*
 * Keeps the best-scoring recording of each mode and of recent daily games as text files, with
 * their scores in a JSON index beside them. Ended games arrive through the GameEvents callback,
 * and Finish hands in the one still on screen. Both go through GameEnded, which compares the score
 * with the index, writes the recording, prunes old days and rewrites the index. The engine must
 * outlive the callback, which reads its frame count and recorder.
 */
#include "app/ReplayKeeper.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/battle/BattleManager.h"
#include "game/battle/GameEvents.h"
#include "game/data/DailyBoard.h"
#include "game/data/GameData.h"
#include "game/ui/HomePanel.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

constexpr const char* kIndex = "index.json";
constexpr std::size_t kMaxIndexBytes = 64 * 1024;

bool WriteIndex(const std::filesystem::path& folder, const std::map<std::string, int>& kept) {
    nlohmann::ordered_json j;
    j["kept"] = nlohmann::ordered_json::object();
    for (const auto& [name, score] : kept)
        j["kept"][name] = score;
    engine::FileError error;
    if (engine::WriteFileAtomically(folder / kIndex, j.dump(1) + "\n", &error)) return true;
    engine::Log::Error("Replays: cannot write the index: " + error.reason);
    return false;
}

// The newest kDailyKept days stay; older days' files go.
void PruneDays(const std::filesystem::path& folder, std::map<std::string, int>& kept) {
    std::vector<std::string> days;
    for (const auto& [name, score] : kept)
        if (name.starts_with("daily-")) days.push_back(name);
    // "daily-YYYY-MM-DD.txt" sorts by date.
    while (days.size() > ReplayKeeper::kDailyKept) {
        // A failed removal is ignored: the name leaves the index either way.
        std::error_code ec;
        std::filesystem::remove(folder / days.front(), ec);
        kept.erase(days.front());
        days.erase(days.begin());
    }
}

}  // namespace

ReplayKeeper::ReplayKeeper(engine::Engine& engine, std::filesystem::path dataPath,
                           RecordingStart start)
    : m_engine(engine), m_folder(std::move(dataPath) / kFolder), m_start(std::move(start)) {
    game::GameEvents::SetEnded([this](game::GameType mode, int score) {
        // The count goes up for every ended game, even one GameEnded then drops, because the
        // recording names its game by its place in the run. With 599 frames run, the header says
        // 600.
        GameEnded(mode, score, std::to_string(++m_ended), m_engine.FramesRun() + 1);
    });
}

ReplayKeeper::~ReplayKeeper() {
    // The callback captures this, so it must not outlast the object.
    game::GameEvents::SetEnded(nullptr);
}

void ReplayKeeper::Finish() {
    game::GameEvents::SetEnded(nullptr);
    const game::HomePanel* home = game::UIManager::Instance().HomePanel.Get();
    if (!home || home->IsShown()) return;  // no game on screen
    GameEnded(game::BattleManager::Instance().gameType, CurrentScore(), "last",
              m_engine.FramesRun());
}

std::string ReplayKeeper::FileName(game::GameType mode, const std::string& day) {
    if (!day.empty()) return "daily-" + day + ".txt";
    return std::string("best-") + ModeName(mode) + ".txt";
}

std::map<std::string, int> ReplayKeeper::ReadIndex(const std::filesystem::path& folder) {
    std::map<std::string, int> kept;
    const engine::FileRead read = engine::ReadFile(folder / kIndex, kMaxIndexBytes);
    if (read.status != engine::FileRead::Status::Ok) return kept;
    // Exceptions are off: broken JSON gives a discarded value, which is no object, so the index
    // reads as empty.
    const auto j = nlohmann::json::parse(read.text, nullptr, false);
    if (!j.is_object() || !j.contains("kept") || !j["kept"].is_object()) return kept;
    for (const auto& [name, score] : j["kept"].items()) {
        // PruneDays deletes files by these names, so only the keeper's own name patterns, without
        // a slash, are taken in.
        const bool named = (name.starts_with("best-") || name.starts_with("daily-")) &&
                           name.ends_with(".txt") && name.find('/') == std::string::npos;
        if (named && score.is_number_integer()) kept[name] = score.get<int>();
    }
    return kept;
}

void ReplayKeeper::GameEnded(game::GameType mode, int score, const std::string& end, int frames) {
    const engine::InputRecorder* recorder = m_engine.Recorder();
    if (score <= 0 || !recorder) return;
    if (!recorder->Ok()) {
        if (!m_warned) engine::Log::Warning("Replays: this run is not kept: " + recorder->Error());
        // A failed recorder is reported once per keeper, not at each game's end.
        m_warned = true;
        return;
    }
    game::GameData& data = game::GameData::Instance();
    const std::string day =
        data.InDaily() && mode == game::GameType::Ball ? data.DailyDate() : std::string();
    const std::string name = FileName(mode, day);
    std::map<std::string, int> kept = ReadIndex(m_folder);
    // An equal score keeps the older recording: over a kept 120, another 120 changes nothing and
    // 121 replaces it.
    if (auto it = kept.find(name); it != kept.end() && it->second >= score) return;

    // A copy, so this game's mode and day do not leak into the next one's header.
    RecordingStart start = m_start;
    start.mode = ModeName(mode);
    start.daily = day;
    std::string text;
    for (const std::string& line : StartLines(start))
        text.append(line).push_back('\n');
    for (const std::string& line : EndLines(frames, score, end))
        text.append(line).push_back('\n');
    text.append(recorder->Text());
    engine::FileError error;
    // On failure the index is left alone, so the old score stands and a later game can still be
    // kept.
    if (!engine::CreatePrivateFolders(m_folder, &error) ||
        !engine::WriteFileAtomically(m_folder / name, text, &error)) {
        engine::Log::Error("Replays: cannot keep " + name + ": " + error.reason);
        return;
    }
    kept[name] = score;
    PruneDays(m_folder, kept);
    WriteIndex(m_folder, kept);
    engine::Log::Info("Replays: kept " + name + " (score " + std::to_string(score) + ")");
}

}  // namespace app
