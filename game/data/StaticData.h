// The player archive and the five read-only configuration tables, loaded once when the main
// scene starts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BallInfo.h"
#include "game/data/DialInfo.h"
#include "game/data/LevelInfo.h"
#include "game/data/PlayerInfo.h"
#include "game/data/PropShopInfo.h"
#include "game/data/SkinInfo.h"
#include "game/foundation/InsertionOrderedMap.h"
#include "game/foundation/Singleton2.h"

namespace game {

class StaticData : public Singleton2<StaticData> {
public:
    StaticData();

    std::string ArchiveFilePath;
    std::string ConfigPath = "Config/";
    float FileVersion = 2.2f;
    std::unique_ptr<game::PlayerInfo> playerInfo;
    InsertionOrderedMap<int, LevelInfo> levelInfoDic;
    InsertionOrderedMap<int, PropShopInfo> propShowInfoDic;
    InsertionOrderedMap<int, game::BallInfo> ballInfoDic;
    InsertionOrderedMap<int, SkinInfo> skinInfoDic;
    InsertionOrderedMap<int, DialInfo> dialInfoDic;

    // Loads or creates the archive, then reads the tables; does nothing once the archive is in.
    void InitInfo();
    void LoadInfo();
    // The records of the table resource path + name, or nothing when there is none.
    template <class T>
    std::optional<std::vector<T>> LoadInfo(const std::string& path, const std::string& name);

    int GetScore(int Id) const;
    std::vector<const PropShopInfo*> GetPropShowInfoList() const;
    std::vector<const game::BallInfo*> GetBallInfoList() const;
    std::vector<const SkinInfo*> GetSkinInfoList() const;
    std::vector<const DialInfo*> GetDialInfoList() const;
    const PropShopInfo* GetPropShopInfo(int id) const;
    const game::BallInfo* GetBallInfo(int id) const;
    const SkinInfo* GetSkinInfo(int id) const;

    // The archive.
    void InitArchive();
    game::PlayerInfo* GetPlayerInfo();
    // Hands the archive to the engine's file writer (on disk within a frame or two). False when
    // it is not being saved: it could not be read at start and is never written over in this
    // session, or the writer's last write of it failed ("存档失败", reported when it finishes).
    bool SavePlayerInfo();
    bool SavePlayerInfo(const std::string& filePath, const game::PlayerInfo& info);
    std::unique_ptr<game::PlayerInfo> LoadPlayerInfo(const std::string& filePath);

    // A new archive with the values of a first start.
    static game::PlayerInfo NewPlayerInfo();

    // True when the archive on disk is left alone for the whole session (it could not be read,
    // or could not be kept aside before a reset); the game plays on from memory.
    bool IsSaveBlocked() const;
    // What the player should be told about the archive (a file that cannot be read, saves that
    // fail), each notice handed out once. The screen's notice shows them.
    std::vector<std::string> TakePlayerNotices();

private:
    enum class ArchiveState { Missing, Empty, Loaded, Damaged, TooLarge, Unreadable };
    struct ArchiveRead {
        ArchiveState state = ArchiveState::Missing;
        std::unique_ptr<game::PlayerInfo> info;
        std::string reason;  // the system's, when Unreadable
    };
    struct SaveState;

    ArchiveRead ReadArchive(const std::string& filePath);
    bool KeepOldArchive(ArchiveState state);
    void BlockSaves(const std::string& notice);

    // Shared with the writer's callbacks, which may outlive this object in tests.
    std::shared_ptr<SaveState> m_save;
};

}  // namespace game
