// The one place through which the game reads and changes the player's state. Every change is
// saved (the whole archive) before the operation returns, except where noted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/CubeInfo.h"
#include "game/data/ModelInfo.h"
#include "game/data/PlayerInfo.h"
#include "game/foundation/Singleton2.h"

namespace game {

class GameData : public Singleton2<GameData> {
public:
    GameData() = default;

    // Whether a rewarded video can be shown; the host's answer is stored here at start.
    bool IsAD = true;

    game::PlayerInfo& PlayerInfo();
    // The progress record of the mode being played (BattleManager::gameType).
    game::ModelInfo& ModelInfo();
    // True once the lucky dial may be opened again.
    bool IsResurgenceCD();

    void Save();
    void AddGold(int num);
    bool GetIsHaveGold(int num);
    bool UseGold(int num);
    bool UseSmokeBall();
    bool UseHeavyBall();
    void AddSmokeBall(int count);
    void AddHeavyBall(int count);
    // Not saved: the shop's next saving call writes it.
    void AddSkin(int id);
    void AddBall(int id);
    void SelectBall(int id);
    void SelectSkin(int id);
    void SetVibrate(bool onoff);
    void AddScore(int level);
    void CleanScore();
    void CleanBestLevel();
    void AddLevel();
    void ReopenLevel();
    void SaveCubeInfo(std::vector<CubeInfo> list);
    void WriteNowTime();
    // The dial's remaining cooldown as "mm:ss"; "00:00" once it has run out.
    std::string GetResurgenceCD();

    // Ours: the day's game of the daily board. While it runs, the ball mode's progress is a
    // record of its own, never saved in the archive: the archived ball game waits as it was.
    // Its scores go to the daily board. Begin (again) starts from an empty board and reseeds
    // the generator with the day's seed.
    void BeginDaily(const std::string& date);
    void EndDaily();
    bool InDaily() const { return m_daily.has_value(); }
    const std::string& DailyDate() const { return m_dailyDate; }

private:
    void UpdateHud();
    int cd = 1800;
    std::optional<game::ModelInfo> m_daily;
    std::string m_dailyDate;
};

}  // namespace game
