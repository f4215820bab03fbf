#include "game/data/StaticData.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/json/Record.h"
#include "game/data/RecordText.h"

namespace game {
namespace {

template <class T>
std::vector<const T*> ValuesOf(const InsertionOrderedMap<int, T>& map) {
    std::vector<const T*> out;
    out.reserve(map.Count());
    for (const auto& entry : map)
        out.push_back(&entry.second);
    return out;
}

template <class T>
void Fill(InsertionOrderedMap<int, T>& map, const std::optional<std::vector<T>>& records,
          const char* table) {
    if (!records) return;
    for (const T& r : *records) {
        if (!map.TryAdd(r.ID, r))
            engine::Log::Error(std::string("配置表") + table + "有重复的ID：" +
                               std::to_string(r.ID));
    }
}

}  // namespace

StaticData::StaticData()
    : ArchiveFilePath(engine::Application::PersistentDataPath() + "/persistentInfo.json") {}

void StaticData::InitInfo() {
    if (playerInfo) return;
    InitArchive();
    LoadInfo();
}

void StaticData::LoadInfo() {
    Fill(levelInfoDic, LoadInfo<LevelInfo>(ConfigPath, "LevelInfo"), "LevelInfo");
    Fill(propShowInfoDic, LoadInfo<PropShopInfo>(ConfigPath, "PropShopInfo"), "PropShopInfo");
    Fill(ballInfoDic, LoadInfo<game::BallInfo>(ConfigPath, "BallInfo"), "BallInfo");
    Fill(skinInfoDic, LoadInfo<SkinInfo>(ConfigPath, "SkinInfo"), "SkinInfo");
    Fill(dialInfoDic, LoadInfo<DialInfo>(ConfigPath, "DialInfo"), "DialInfo");
}

template <class T>
std::optional<std::vector<T>> StaticData::LoadInfo(const std::string& path,
                                                   const std::string& name) {
    auto text = engine::Resources::LoadText(path + name);
    if (!text) return std::nullopt;
    std::string error;
    auto records = RecordText::ParseTable<T>(*text, &error);
    // A broken table is left empty; the game goes on with what it has.
    if (!records) engine::Log::Error("配置表" + name + "解析失败：" + error);
    return records;
}

int StaticData::GetScore(int Id) const {
    if (const LevelInfo* info = levelInfoDic.Find(Id)) return info->Score;
    const int fallbackId = static_cast<int>(levelInfoDic.Count()) - 1;
    if (const LevelInfo* info = levelInfoDic.Find(fallbackId)) return info->Score;
    return 0;
}

std::vector<const PropShopInfo*> StaticData::GetPropShowInfoList() const {
    return ValuesOf(propShowInfoDic);
}
std::vector<const game::BallInfo*> StaticData::GetBallInfoList() const {
    return ValuesOf(ballInfoDic);
}
std::vector<const SkinInfo*> StaticData::GetSkinInfoList() const {
    return ValuesOf(skinInfoDic);
}
std::vector<const DialInfo*> StaticData::GetDialInfoList() const {
    return ValuesOf(dialInfoDic);
}

const PropShopInfo* StaticData::GetPropShopInfo(int id) const {
    const PropShopInfo* info = propShowInfoDic.Find(id);
    if (!info) engine::Log::Info("没有找到对应道具信息");
    return info;
}

const game::BallInfo* StaticData::GetBallInfo(int id) const {
    const game::BallInfo* info = ballInfoDic.Find(id);
    if (!info) engine::Log::Info("没有找到对应球信息");
    return info;
}

const SkinInfo* StaticData::GetSkinInfo(int id) const {
    const SkinInfo* info = skinInfoDic.Find(id);
    if (!info) engine::Log::Info("没有找到对应皮肤信息");
    return info;
}

game::PlayerInfo StaticData::NewPlayerInfo() {
    game::PlayerInfo p;
    p.FileVersion = 2.2f;
    p.Gold = 100;
    p.IsShake = false;
    p.BallInfo = ModelInfo::New();
    p.CubeInfo = ModelInfo::New();
    p.CubeSZInfo = ModelInfo::New();
    p.ClassicInfo = ModelInfo::New();
    p.SmokeBallCount = 1;
    p.HeavyBallCount = 1;
    p.SelectBallID = 201;
    p.SelectSkinID = 301;
    p.BallIDList = std::vector<int>{201};
    p.SkinIDList = std::vector<int>{301};
    return p;
}

void StaticData::InitArchive() {
    if (!playerInfo) playerInfo = LoadPlayerInfo(ArchiveFilePath);
    if (playerInfo && playerInfo->FileVersion == FileVersion) return;
    if (playerInfo) engine::Log::Info("存档版本不一样，重新存档");
    playerInfo = std::make_unique<game::PlayerInfo>(NewPlayerInfo());
    SavePlayerInfo(ArchiveFilePath, *playerInfo);
}

game::PlayerInfo* StaticData::GetPlayerInfo() {
    if (!playerInfo) playerInfo = LoadPlayerInfo(ArchiveFilePath);
    return playerInfo.get();
}

bool StaticData::SavePlayerInfo() {
    if (!playerInfo) return false;
    return SavePlayerInfo(ArchiveFilePath, *playerInfo);
}

bool StaticData::SavePlayerInfo(const std::string& filePath, const game::PlayerInfo& info) {
    // Written beside the archive and renamed over it, so a crash mid-save never leaves a
    // half-written archive: the file is always the old or the new complete text.
    std::string error;
    if (!engine::WriteFileAtomically(filePath, engine::json::Write(info) + "\n", &error)) {
        (void)error;
        engine::Log::Error("存档失败");
        return false;
    }
    return true;
}

std::unique_ptr<game::PlayerInfo> StaticData::LoadPlayerInfo(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) return nullptr;
    auto text = engine::ReadWholeFile(filePath);
    if (!text) {
        engine::Log::Error("读档错误");
        return nullptr;
    }
    RecordText::Archive parsed = RecordText::ParseArchive(*text);
    if (!parsed.info) {
        if (!parsed.error.empty()) engine::Log::Error("读档错误");
        return nullptr;
    }
    if (!parsed.bounded.empty()) {
        std::string names;
        for (const std::string& n : parsed.bounded)
            names += (names.empty() ? "" : ", ") + n;
        engine::Log::Warning("存档数值超出范围，已修正：" + names);
    }
    return std::move(parsed.info);
}

}  // namespace game
