/*
 * Brings up the player archive and the configuration tables, then answers lookups from memory.
 * InitInfo comes first: it reads the archive, decides between keeping it and starting from
 * defaults, and then fills the tables. ReadArchive sorts what is on disk into a state, and that
 * state decides whether the old file is accepted, copied or moved aside before a reset, or left
 * untouched with saving blocked. Saves go through the engine's writer, whose callbacks share one
 * SaveState with this object; the blocked flag, the failure flag and the waiting player notices
 * all live there.
 */
#include "game/data/StaticData.h"

#include <filesystem>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Translation.h"
#include "engine/json/Record.h"
#include "game/data/RecordText.h"

namespace game {
namespace {

// The pointers lead into the map's own storage, so they hold only while the map is neither added
// to nor cleared. Order is that of the rows in the table.
template <class T>
std::vector<const T*> ValuesOf(const InsertionOrderedMap<int, T>& map) {
    std::vector<const T*> out;
    out.reserve(map.Count());
    for (const auto& entry : map)
        out.push_back(&entry.second);
    return out;
}

// The first record of an ID wins and later ones are only logged. The map is not cleared first, so
// filling it twice from the same table reports each row as a duplicate and changes nothing.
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

struct StaticData::SaveState {
    bool blocked = false;  // the archive on disk is left alone for the session
    bool failing = false;  // the writer's last write of the archive failed
    std::vector<std::string> notices;
};

StaticData::StaticData()
    : ArchiveFilePath(engine::Application::PersistentDataPath() + "/persistentInfo.json"),
      m_save(std::make_shared<SaveState>()) {}

// A present playerInfo counts as "already started". GetPlayerInfo can set it too, so this must run
// before the first GetPlayerInfo, or the tables stay empty.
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

// Defined here rather than in the header, so it serves just the record types LoadInfo() uses above
// it. The path is joined as it is and must end in a slash: "Config/" and "LevelInfo" give
// "Config/LevelInfo".
template <class T>
std::optional<std::vector<T>> StaticData::LoadInfo(const std::string& path,
                                                   const std::string& name) {
    auto text = engine::Resources::LoadText(path + name);
    if (!text) {
        // Missing, or something that is not a file in its place: the table stays empty.
        engine::Log::Error("配置表" + name + "不存在或无法读取，按空表处理");
        return std::nullopt;
    }
    std::string error;
    auto records = RecordText::ParseTable<T>(*text, &error);
    // A broken table is left empty; the game goes on with what it has.
    if (!records) engine::Log::Error("配置表" + name + "解析失败：" + error);
    return records;
}

// An unknown Id gets the score of the last level, which relies on IDs running from 0 without gaps:
// with levels 0 to 9, Id 15 falls back to 10 - 1 = 9. An empty table looks for -1, finds nothing
// and yields 0.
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

// Null for an unknown id, which is logged but not treated as an error; callers must check. The
// ball and skin lookups behave the same way.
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
    // Must equal the FileVersion member: InitArchive compares the two, and a differing value here
    // would reset the archive at each start.
    p.FileVersion = 2.2f;
    p.Gold = 100;
    p.IsShake = false;
    p.BallInfo = ModelInfo::New();
    p.CubeInfo = ModelInfo::New();
    p.CubeSZInfo = ModelInfo::New();
    p.ClassicInfo = ModelInfo::New();
    p.SmokeBallCount = 1;
    p.HeavyBallCount = 1;
    // The selected ids also have to appear in the two lists below.
    p.SelectBallID = 201;
    p.SelectSkinID = 301;
    p.BallIDList = std::vector<int>{201};
    p.SkinIDList = std::vector<int>{301};
    return p;
}

void StaticData::InitArchive() {
    // An interrupted save of an earlier session may have left its temporary file.
    engine::ClearStaleTemporaries(ArchiveFilePath);
    // Starts as Loaded so that an archive already in memory skips the read and faces only the
    // version check.
    ArchiveState state = ArchiveState::Loaded;
    if (!playerInfo) {
        ArchiveRead read = ReadArchive(ArchiveFilePath);
        state = read.state;
        playerInfo = std::move(read.info);
        if (state == ArchiveState::Unreadable) {
            // Never a reset over a file that may hold everything the player has: play on from
            // the defaults in memory and leave the file as it is.
            engine::Log::Error("存档无法读取，本次游戏不会覆盖它：" + ArchiveFilePath);
            BlockSaves(engine::Tr(N_("Your saved progress cannot be read ({}). This game starts "
                                     "fresh and will not save over it."),
                                  read.reason));
            playerInfo = std::make_unique<game::PlayerInfo>(NewPlayerInfo());
            return;
        }
    }
    // There is no migration: any other version is replaced by the defaults, after the old file has
    // been kept aside.
    if (playerInfo && playerInfo->FileVersion == FileVersion) return;
    if (playerInfo) engine::Log::Info("存档版本不一样，重新存档");
    if (state == ArchiveState::Empty) engine::Log::Info("存档为空，重新存档");
    // Worked out before playerInfo is overwritten, since a non-null one here means an archive of
    // another version. A missing or empty file holds nothing to keep and is simply written anew.
    const bool replacesProgress =
        playerInfo || state == ArchiveState::Damaged || state == ArchiveState::TooLarge;
    playerInfo = std::make_unique<game::PlayerInfo>(NewPlayerInfo());
    // When the old file cannot be kept, the defaults stay in memory and nothing is written over
    // it.
    if (replacesProgress && !KeepOldArchive(state)) return;
    SavePlayerInfo(ArchiveFilePath, *playerInfo);
}

// True means the archive path may now be written: there was nothing to keep, or the old content is
// stored elsewhere. False means saving has been blocked and the player has a notice waiting.
bool StaticData::KeepOldArchive(ArchiveState state) {
    // A file known to be too large to be an archive is not opened again.
    engine::FileRead old;
    if (state == ArchiveState::TooLarge)
        old.status = engine::FileRead::Status::TooLarge;
    else
        old = engine::ReadFile(ArchiveFilePath, RecordText::kMaxArchiveBytes);
    const bool ok = old.status == engine::FileRead::Status::Ok;
    if (old.status == engine::FileRead::Status::Missing || (ok && old.text.empty())) return true;
    // Starts from the read's own error, so a failed read, which attempts no copy, still has a
    // reason for the notice.
    engine::FileError error = old.error;
    // A file too large to copy is moved aside unread.
    std::optional<std::filesystem::path> copy;
    if (ok)
        copy = engine::KeepDatedCopy(ArchiveFilePath, old.text, &error);
    else if (old.status == engine::FileRead::Status::TooLarge)
        copy = engine::SetAsideDated(ArchiveFilePath, &error);
    if (copy) {
        engine::Log::Info("旧存档另存为：" + copy->string());
        return true;
    }
    engine::Log::Error("旧存档无法另存，本次游戏不会覆盖它：" + ArchiveFilePath);
    BlockSaves(engine::Tr(N_("Your old progress could not be kept aside ({}), so it is left as "
                             "it is and this game will not be saved."),
                          error.reason));
    return false;
}

// Nothing here lifts the block again.
void StaticData::BlockSaves(const std::string& notice) {
    m_save->blocked = true;
    m_save->notices.push_back(notice);
}

bool StaticData::IsSaveBlocked() const {
    return m_save->blocked;
}

std::vector<std::string> StaticData::TakePlayerNotices() {
    return std::exchange(m_save->notices, {});
}

// Can return null: unlike InitArchive it makes no defaults and checks no version, and it reads the
// disk again on each call until an archive loads. The object stays owned by this class.
game::PlayerInfo* StaticData::GetPlayerInfo() {
    if (!playerInfo) playerInfo = LoadPlayerInfo(ArchiveFilePath);
    return playerInfo.get();
}

bool StaticData::SavePlayerInfo() {
    if (!playerInfo) return false;
    return SavePlayerInfo(ArchiveFilePath, *playerInfo);
}

bool StaticData::SavePlayerInfo(const std::string& filePath, const game::PlayerInfo& info) {
    // The block covers the archive path alone; a save to another path still goes out.
    if (m_save->blocked && filePath == ArchiveFilePath) return false;
    // The writer replaces the file atomically (a crash mid-save leaves the old or the new
    // complete text) and reports back on the main thread; it has logged the path and the
    // system's reason by the time this runs.
    engine::FileWriter::Save(
        filePath, engine::json::Write(info) + "\n", [state = m_save](const engine::WriteResult& r) {
            if (r.ok) {
                state->failing = false;
                return;
            }
            engine::Log::Error("存档失败");
            // Once per run of failures, not once per save.
            if (!state->failing)
                state->notices.push_back(
                    engine::Tr(N_("Progress cannot be saved: {}."), r.error.reason));
            state->failing = true;
        });
    // Tells of writes already reported, not of the one just queued: the first save that fails can
    // still return true, and the next one returns false until a write succeeds.
    return !m_save->failing;
}

StaticData::ArchiveRead StaticData::ReadArchive(const std::string& filePath) {
    ArchiveRead r;
    // The file layer has logged the path and the system's reason of a failed read.
    const engine::FileRead file = engine::ReadFile(filePath, RecordText::kMaxArchiveBytes);
    if (file.status == engine::FileRead::Status::Missing) return r;
    if (file.status == engine::FileRead::Status::TooLarge) {
        engine::Log::Error("读档错误");
        r.state = ArchiveState::TooLarge;
        return r;
    }
    if (file.status == engine::FileRead::Status::Failed) {
        engine::Log::Error("读档错误");
        r.state = ArchiveState::Unreadable;
        r.reason = file.error.reason;
        return r;
    }
    RecordText::Archive parsed = RecordText::ParseArchive(file.text);
    // No record and no error together mean a file without content, which is told apart from a
    // damaged one because it needs no copy before being replaced.
    if (!parsed.info && parsed.error.empty()) {
        r.state = ArchiveState::Empty;
        return r;
    }
    if (!parsed.info) {
        engine::Log::Error("读档错误");
        engine::Log::Error("存档无法解析：" + parsed.error);
        r.state = ArchiveState::Damaged;
        return r;
    }
    if (!parsed.bounded.empty()) {
        std::string names;
        for (const std::string& n : parsed.bounded)
            names += (names.empty() ? "" : ", ") + n;
        engine::Log::Warning("存档数值超出范围，已修正：" + names);
    }
    r.info = std::move(parsed.info);
    r.state = ArchiveState::Loaded;
    return r;
}

// Drops the state and reason, so a missing, damaged or unreadable file all come back as null.
std::unique_ptr<game::PlayerInfo> StaticData::LoadPlayerInfo(const std::string& filePath) {
    return ReadArchive(filePath).info;
}

}  // namespace game
