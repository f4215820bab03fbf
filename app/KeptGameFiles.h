// The player's kept games as files of the data folder's replays/ (see ReplayKeeper), for the
// daily panel: a kept game is played back in a window of its own (OpenWatchWindow).
#pragma once

#include <filesystem>

#include "game/ui/KeptGames.h"

namespace app {

class KeptGameFiles : public game::KeptGames {
public:
    KeptGameFiles(std::filesystem::path replays, std::filesystem::path assets);

    bool HasDay(const std::string& day) const override;
    std::optional<int> BestOf(game::GameType mode) const override;
    std::string WatchDay(const std::string& day) override;
    std::string WatchBest(game::GameType mode) override;

private:
    std::filesystem::path DayFile(const std::string& day) const;
    std::filesystem::path BestFile(game::GameType mode) const;

    std::filesystem::path m_replays;
    std::filesystem::path m_assets;
};

}  // namespace app
