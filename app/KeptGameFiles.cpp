/*
 * Finds the player's kept games and plays them back, holding no state but two paths. Days and
 * modes become file names through ReplayKeeper::FileName, the same naming the keeper writes with,
 * so lookup and playback agree on the file. The watch calls hand back the window's message.
 */
#include "app/KeptGameFiles.h"

#include <system_error>

#include "app/ReplayKeeper.h"
#include "app/WatchWindow.h"

namespace app {

KeptGameFiles::KeptGameFiles(std::filesystem::path replays, std::filesystem::path assets)
    : m_replays(std::move(replays)), m_assets(std::move(assets)) {}

std::filesystem::path KeptGameFiles::DayFile(const std::string& day) const {
    // With a day given, FileName ignores the mode, so Ball only fills the argument.
    return m_replays / ReplayKeeper::FileName(game::GameType::Ball, day);
}

std::filesystem::path KeptGameFiles::BestFile(game::GameType mode) const {
    return m_replays / ReplayKeeper::FileName(mode, {});
}

bool KeptGameFiles::HasDay(const std::string& day) const {
    std::error_code ec;
    // With an error_code, a missing file gives false and a failed check does not throw.
    return std::filesystem::is_regular_file(DayFile(day), ec);
}

// The index's score, while the file it names is there.
std::optional<int> KeptGameFiles::BestOf(game::GameType mode) const {
    const auto kept = ReplayKeeper::ReadIndex(m_replays);
    const auto it = kept.find(BestFile(mode).filename().string());
    std::error_code ec;
    if (it == kept.end() || !std::filesystem::is_regular_file(BestFile(mode), ec)) return {};
    return it->second;
}

std::string KeptGameFiles::WatchDay(const std::string& day) {
    return OpenWatchWindow(DayFile(day), m_assets).message;
}

std::string KeptGameFiles::WatchBest(game::GameType mode) {
    return OpenWatchWindow(BestFile(mode), m_assets).message;
}

}  // namespace app
