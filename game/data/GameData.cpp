#include "game/data/GameData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/battle/BattleManager.h"
#include "game/data/ArchiveLimits.h"
#include "game/data/DailyBoard.h"
#include "game/data/StaticData.h"
#include "game/ui/GamePanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

void AddUnique(std::optional<std::vector<int>>& list, int id) {
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), id) == list->end()) list->push_back(id);
}

// A progress record missing from a stored archive would leave the mode without progress; it
// starts over as a new one instead.
ModelInfo& Ensure(std::optional<ModelInfo>& info) {
    if (!info) info = ModelInfo::New();
    return *info;
}

}  // namespace

game::PlayerInfo& GameData::PlayerInfo() {
    // Always read through StaticData: the archive object there may be replaced while the game
    // starts (a reset archive), and a cached reference would then be stale.
    StaticData& data = StaticData::Instance();
    if (game::PlayerInfo* info = data.GetPlayerInfo()) return *info;
    data.InitArchive();
    return *data.playerInfo;
}

game::ModelInfo& GameData::ModelInfo() {
    game::PlayerInfo& p = PlayerInfo();
    if (m_daily && BattleManager::Instance().gameType == GameType::Ball) return *m_daily;
    switch (BattleManager::Instance().gameType) {
        case GameType::Ball:
            return Ensure(p.BallInfo);
        case GameType::Cube:
            return Ensure(p.CubeInfo);
        case GameType::CubeSZ:
            return Ensure(p.CubeSZInfo);
        default:
            return Ensure(p.ClassicInfo);
    }
}

void GameData::UpdateHud() {
    if (GamePanel* panel = UIManager::Instance().GamePanel.Get()) panel->UpdateUI();
}

void GameData::Save() {
    StaticData::Instance().SavePlayerInfo();
}

// The counters below change only through ArchiveLimits::Add: however large the stored number
// and the amount, a step stops at the end of the range instead of overflowing.

void GameData::AddGold(int num) {
    game::PlayerInfo& p = PlayerInfo();
    p.Gold = ArchiveLimits::Add(p.Gold, num);
    Save();
}

bool GameData::GetIsHaveGold(int num) {
    return PlayerInfo().Gold >= num;
}

bool GameData::UseGold(int num) {
    game::PlayerInfo& p = PlayerInfo();
    if (p.Gold < num) return false;
    p.Gold = ArchiveLimits::Add(p.Gold, -static_cast<long long>(num));
    UpdateHud();
    Save();
    return true;
}

bool GameData::UseSmokeBall() {
    game::PlayerInfo& p = PlayerInfo();
    if (p.SmokeBallCount <= 0) return false;
    p.SmokeBallCount -= 1;
    UpdateHud();
    Save();
    return true;
}

bool GameData::UseHeavyBall() {
    game::PlayerInfo& p = PlayerInfo();
    if (p.HeavyBallCount <= 0) return false;
    p.HeavyBallCount -= 1;
    UpdateHud();
    Save();
    return true;
}

void GameData::AddSmokeBall(int count) {
    if (count == 0) return;
    game::PlayerInfo& p = PlayerInfo();
    p.SmokeBallCount = ArchiveLimits::Add(p.SmokeBallCount, count);
    Save();
    UpdateHud();
}

void GameData::AddHeavyBall(int count) {
    if (count == 0) return;
    game::PlayerInfo& p = PlayerInfo();
    p.HeavyBallCount = ArchiveLimits::Add(p.HeavyBallCount, count);
    Save();
    UpdateHud();
}

void GameData::AddSkin(int id) {
    AddUnique(PlayerInfo().SkinIDList, id);
}

void GameData::AddBall(int id) {
    AddUnique(PlayerInfo().BallIDList, id);
}

void GameData::SelectBall(int id) {
    PlayerInfo().SelectBallID = id;
    Save();
}

void GameData::SelectSkin(int id) {
    PlayerInfo().SelectSkinID = id;
    Save();
}

void GameData::SetVibrate(bool onoff) {
    game::PlayerInfo& p = PlayerInfo();
    if (p.IsShake == onoff) return;
    p.IsShake = onoff;
    Save();
}

void GameData::AddScore(int level) {
    game::ModelInfo& m = ModelInfo();
    m.Score = ArchiveLimits::Add(m.Score, level);
    if (m.BestScore < m.Score) m.BestScore = m.Score;
    m.Exp = ArchiveLimits::Add(m.Exp, 1);
    if (m.Exp >= StaticData::Instance().GetScore(m.Grade)) {
        m.Exp = 0;
        m.Grade = ArchiveLimits::Add(m.Grade, 1);
        BattleManager::Instance().PassBarrier();
    }
    if (m_daily && BattleManager::Instance().gameType == GameType::Ball)
        DailyBoard::Instance().Offer(m_dailyDate, m.Score);
    UpdateHud();
    Save();
}

void GameData::BeginDaily(const std::string& date) {
    m_dailyDate = date;
    m_daily = ModelInfo::New();
    m_daily->BestScore = DailyBoard::Instance().Best(date).value_or(0);
    engine::Random::InitState(DailyBoard::Seed(date));
}

void GameData::EndDaily() {
    m_daily.reset();
    m_dailyDate.clear();
}

void GameData::CleanScore() {
    ModelInfo().Score = 0;
    UpdateHud();
    Save();
}

void GameData::CleanBestLevel() {
    ModelInfo().BestLevel = 0;
    UpdateHud();
    Save();
}

void GameData::AddLevel() {
    // The last level the number visuals can unlock stays the last: a stored archive holds no
    // higher one either.
    game::ModelInfo& m = ModelInfo();
    m.Level = std::min(ArchiveLimits::Add(m.Level, 1), ArchiveLimits::kMaxModeLevel);
    Save();
}

void GameData::ReopenLevel() {
    ModelInfo().Level = 1;
    Save();
}

void GameData::SaveCubeInfo(std::vector<CubeInfo> list) {
    ModelInfo().CubeDataList = std::move(list);
    Save();
}

void GameData::WriteNowTime() {
    PlayerInfo().ResurgenceTime = engine::WallClock::FormatLocal(engine::WallClock::Now());
    Save();
}

std::string GameData::GetResurgenceCD() {
    const auto& stamp = PlayerInfo().ResurgenceTime;
    if (!stamp) return "00:00";
    const auto start = engine::WallClock::ParseLocal(*stamp);
    if (!start) {
        // Text that no longer reads as a date (hand-edited archive): the cooldown counts as over.
        engine::Log::Warning("转盘开启时间无法解析：" + *stamp);
        return "00:00";
    }
    const double elapsed = std::chrono::duration<double>(engine::WallClock::Now() - *start).count();
    if (elapsed > cd) return "00:00";
    const double remaining = cd - elapsed;
    // The minutes and seconds of a clock time `remaining` seconds after midnight.
    long long ms = std::llround(remaining * 1000.0) % 86400000LL;
    if (ms < 0) ms += 86400000LL;
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (ms / 60000) % 60, (ms / 1000) % 60);
    return text;
}

bool GameData::IsResurgenceCD() {
    return GetResurgenceCD() == "00:00";
}

}  // namespace game
