// Damaged archives and damaged tables, through the whole game: each gives its log line and a game
// that the built-in player plays in every mode (bodies drop and merge, none leaves the board),
// never a crash or a hang; damage in a table never costs the player the archive they had.
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>

#include "app/AutoPlayer.h"
#include "app/BoardWatch.h"
#include "engine/core/Resources.h"
#include "engine/json/Record.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/TempDir.h"

namespace battletest {
namespace {

namespace fs = std::filesystem;

// An archive as play leaves it: progress in every mode and a small board in each.
game::PlayerInfo PlayedArchive() {
    // DamagedTable looks for this Gold, this ResurgenceTime and the CubeSZInfo level again after
    // play, so change them there too. ClassicInfo gets only a board and keeps its default level
    // and scores.
    game::PlayerInfo p = game::StaticData::NewPlayerInfo();
    p.Gold = 777;
    p.ResurgenceTime = "12/23/2025 13:05:00";
    for (auto* m : {&p.BallInfo, &p.CubeInfo, &p.CubeSZInfo}) {
        (*m)->Level = 3;
        (*m)->Score = 40;
        (*m)->BestScore = 90;
        (*m)->CubeDataList =
            std::vector<game::CubeInfo>{{2, -1.2f, -2.5f}, {3, 0.4f, -2.45f}, {1, 1.8f, -2.6f}};
    }
    p.ClassicInfo->CubeDataList = std::vector<game::CubeInfo>{{1, 0, 0}, {2, 3, 1}};
    return p;
}

std::string Text(const game::PlayerInfo& p) {
    return engine::json::Write(p) + "\n";
}

// The text with the value of the first `"key":` after `from` replaced.
std::string Replace(std::string text, const std::string& key, const std::string& value,
                    std::size_t from = 0) {
    // The opening quote is part of the search, so "Level" does not stop at "BestLevel"; letter
    // case counts, so "level" is another key. The key must be present after `from`.
    const std::size_t at = text.find("\"" + key + "\":", from);
    // Skips the key, its two quotes and the colon: for Gold that is 4 + 3 = 7 characters, which
    // lands on the first character of the value.
    const std::size_t start = at + key.size() + 3;
    std::size_t end = start;
    // Counts the brackets opened inside the value. In [{"level":2,"x":0}],"Exp":1 the inner comma
    // is met at depth 2 and passed over; the comma after the closing bracket is met at depth 0 and
    // ends the value.
    int depth = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        // Jumps to the closing quote, so commas and brackets within a string are not counted. This
        // expects strings without escaped quotes.
        if (c == '"') end = text.find('"', end + 1);
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the enclosing object: the value was its last
            // one, with no comma after it.
            if (depth == 0) break;
            --depth;
        }
        if (c == ',' && depth == 0) break;
    }
    return text.replace(start, end - start, value);
}

// Each test puts its damage on the disk first and boots afterwards, through BootAndPlayEveryMode;
// damage written after the boot would not be what the game loaded.
class BadInputTest : public BattleTest {
protected:
    // The game is booted by each test, once its damage is in place.
    void SetUp() override { testsupport::EngineTest::SetUp(); }

    fs::path ArchivePath() const { return DataDir() / "persistentInfo.json"; }
    void WriteArchive(const std::string& text) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the game boots.
        std::ofstream(ArchivePath(), std::ios::binary | std::ios::trunc) << text;
    }

    // The shipped assets with one table replaced (text), missing (nothing) or a folder.
    void UseTable(const std::string& table, const std::optional<std::string>& text, bool folder) {
        const fs::path root = assets.emplace("assets").Path();
        const fs::path shipped = fs::path(DOUBLEDROP_TEST_SOURCE_DIR) / "assets";
        // Everything is copied, so the one damaged table is the only difference from the shipped
        // assets.
        fs::copy(shipped, root, fs::copy_options::recursive);
        const fs::path file = root / "Config" / (table + ".json");
        // Removed in every case: with neither text nor folder this alone makes the table missing,
        // and a folder could not be created while a file holds its name.
        fs::remove(file);
        if (text) std::ofstream(file, std::ios::binary) << *text;
        if (folder) fs::create_directories(file / "inside");
        std::vector<fs::path> roots{root};
        // Roots with a Config folder of their own are left out, so that an intact copy of the
        // damaged table cannot be found there.
        for (const fs::path& r : testsupport::AssetRoots())
            if (!fs::exists(r / "Config")) roots.push_back(r);  // the generated art
        engine::Resources::SetRoots(roots);
    }

    // Boots the game and lets the built-in player play each mode for a while.
    void BootAndPlayEveryMode() {
        // A failed ASSERT returns from this helper only; the checks that follow the call in the
        // test still run.
        ASSERT_TRUE(testsupport::BootGame(Engine()));
        engine::CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
        // One player and one watch serve all four modes, as the game is booted only once.
        auto& watch = engine::CreateGameObject("BoardWatch").AddComponent<app::BoardWatch>();
        for (GameType mode :
             {GameType::Ball, GameType::Cube, GameType::CubeSZ, GameType::Classic}) {
            SCOPED_TRACE(app::ModeName(mode));
            // Taken before each mode starts, so merges made in an earlier mode do not pass for
            // merges in this one.
            const int merges = Battle().mergeCount;
            app::StartMode(mode);
            Settle(15.0f);
            EXPECT_GT(Battle().mergeCount, merges) << "the player could not play";
            EXPECT_EQ(watch.Escaped(), 0);
            Battle().isPause = false;
            Battle().BaceHome();
            RunFrames(1);
        }
    }

    // A member, not a local of UseTable, because the game reads its assets from this folder for as
    // long as the test plays.
    std::optional<testsupport::TempDir> assets;
};

// ---- Damaged archives -------------------------------------------------------------------------

struct ArchiveCase {
    // The name also becomes part of the test's name, so it must be unique and made of letters,
    // digits and underscores.
    std::string name;
    std::function<void(const fs::path& archive)> damage;
    // A piece of text the log must contain. It also decides how much is checked: with "读档错误" (the
    // archive could not be read) the test asks for a kept copy of the damaged file as well.
    const char* logLine;
    // Found by GoogleTest when it prints a parameter; failures then show the case's name.
    friend void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.name; }
};

// A free function, because the cases are built before any fixture exists whose WriteArchive they
// could call.
void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The lambdas run long after this function has returned, so they capture the archive's text by
// value.
std::vector<ArchiveCase> ArchiveCases() {
    const std::string played = Text(PlayedArchive());
    std::vector<ArchiveCase> cases;
    cases.push_back({"Truncated",
                     [=](const fs::path& a) { Write(a, played.substr(0, played.size() / 2)); },
                     "读档错误"});
    // One wrong kind of value in place of each key's (the first record of each kind).
    const std::pair<const char*, const char*> wrong[] = {{"FileVersion", "\"2.2\""},
                                                         {"ResurgenceTime", "5"},
                                                         {"IsShake", "1"},
                                                         {"Gold", "\"lots\""},
                                                         {"BallInfo", "[]"},
                                                         {"CubeInfo", "7"},
                                                         {"CubeSZInfo", "\"x\""},
                                                         {"ClassicInfo", "true"},
                                                         {"SmokeBallCount", "1.5"},
                                                         {"HeavyBallCount", "null"},
                                                         {"SelectBallID", "{}"},
                                                         {"SelectSkinID", "[301]"},
                                                         {"BallIDList", "201"},
                                                         {"SkinIDList", "[\"301\"]"},
                                                         {"Exp", "false"},
                                                         {"Grade", "\"1\""},
                                                         {"BestLevel", "[]"},
                                                         {"Level", "1e3"},
                                                         {"Score", "{}"},
                                                         {"BestScore", "null"},
                                                         {"CubeDataList", "{}"},
                                                         {"level", "2.5"},
                                                         {"x", "\"0\""},
                                                         {"y", "null"},
                                                         {"z", "[]"},
                                                         {"rotationX", "true"},
                                                         {"rotationY", "{}"},
                                                         {"rotationZ", "\"90\""}};
    // One case for each key, with the rest of the archive intact. For CubeInfo, Replace takes out
    // the whole object, nested boards included, and leaves "CubeInfo":7. A number can be the wrong
    // kind too: 1.5, 2.5 and 1e3 stand where a plain whole number is expected. "Level" and "level"
    // give two cases whose names differ only in that letter.
    for (const auto& [key, value] : wrong) {
        cases.push_back({std::string("WrongKindFor") + key,
                         [=, k = std::string(key), v = std::string(value)](const fs::path& a) {
                             Write(a, Replace(played, k, v));
                         },
                         "读档错误"});
    }
    // Each number still fits a 32-bit int, so the archive reads well and the values are corrected
    // instead of the archive being reset; the expected line differs for that reason.
    cases.push_back({"HugeAndNegativeNumbers",
                     [=](const fs::path& a) {
                         std::string t = Replace(played, "Gold", "2147483647");
                         t = Replace(t, "SmokeBallCount", "-2147483648");
                         t = Replace(t, "Score", "2147483647");
                         t = Replace(t, "Exp", "2147483647");
                         t = Replace(t, "Grade", "-2147483648");
                         // The search starts at the Cube mode's own record, since "Level" occurs
                         // in every mode and the first one found might belong to another. The
                         // quotes keep "CubeSZInfo" from matching.
                         t = Replace(t, "Level", "2147483647", t.find("\"CubeInfo\""));
                         t = Replace(t, "BestLevel", "2147483647", t.find("\"CubeSZInfo\""));
                         Write(a, t);
                     },
                     "存档数值超出范围，已修正"});
    // Twenty digits go past even a 64-bit integer, so there is no value to correct and the whole
    // reading must fail, unlike 2147483647 in the case above.
    cases.push_back(
        {"NumbersBeyondAnInt",
         [=](const fs::path& a) { Write(a, Replace(played, "Gold", "99999999999999999999")); },
         "读档错误"});
    cases.push_back({"BodyLevelsOutOfRange",
                     [=](const fs::path& a) {
                         game::PlayerInfo p = PlayedArchive();
                         // Six bad bodies go in after the good ones: 3 + 6 = 9 on three boards and
                         // 2 + 6 = 8 on the classic one. The archive itself stays readable, so
                         // only bodies are to be dropped, which is what the expected line says.
                         for (auto* m : {&p.BallInfo, &p.CubeInfo, &p.CubeSZInfo, &p.ClassicInfo})
                             for (int level : {0, -5, 33, 1000, INT_MAX, INT_MIN})
                                 (*m)->CubeDataList->push_back({level, 0.0f, 2.0f});
                         Write(a, Text(p));
                     },
                     "存档棋盘恢复时丢弃了"});
    cases.push_back(
        {"ABoardOf100000Bodies",
         [=](const fs::path& a) {
             game::PlayerInfo p = PlayedArchive();
             // Levels run from 1 to 6 and x from -2.0 to 1.9996, starting over every 10000 bodies;
             // body 5000 has level 3 and x 0.0. No single value is extreme, it is their number
             // that the game has to cope with.
             for (int i = 0; i < 100000; ++i)
                 p.CubeInfo->CubeDataList->push_back(
                     {1 + i % 6, -2.0f + 0.0004f * static_cast<float>(i % 10000), 0.5f});
             Write(a, Text(p));
         },
         "存档棋盘恢复时丢弃了"});
    cases.push_back({"CoordinatesOutOfTheBoard",
                     [=](const fs::path& a) {
                         game::PlayerInfo p = PlayedArchive();
                         // Four ways off the board: far out in x, far down in y, off the plane in
                         // z, and an ordinary-looking position that is merely too far away.
                         // -3.4e38 is still a finite float, so it is written as a number.
                         for (auto* m : {&p.BallInfo, &p.CubeInfo, &p.CubeSZInfo, &p.ClassicInfo}) {
                             (*m)->CubeDataList->push_back({2, 1e30f, 0.0f});
                             (*m)->CubeDataList->push_back({2, 0.0f, -3.4e38f});
                             (*m)->CubeDataList->push_back({2, 0.0f, 2.0f, 5.0f});
                             (*m)->CubeDataList->push_back({2, -7.0f, 40.0f});
                         }
                         Write(a, Text(p));
                     },
                     "存档棋盘恢复时丢弃了"});
    cases.push_back({"DeepNesting",
                     [=](const fs::path& a) {
                         // The brackets balance, so the text is well-formed and only its depth is
                         // the trouble: a reader that calls itself for each level without a limit
                         // could run out of stack.
                         const std::string deep =
                             std::string(200000, '[') + std::string(200000, ']');
                         Write(a, Replace(played, "CubeDataList", deep));
                     },
                     "读档错误"});
    cases.push_back(
        {"FiftyMegabytes",
         [=](const fs::path& a) {
             // 50 << 20 is 52,428,800 characters. The value is a string, as the key expects, so
             // only the size is wrong.
             Write(a, Replace(played, "ResurgenceTime", "\"" + std::string(50u << 20, '7') + "\""));
         },
         "读档错误"});
    cases.push_back({"NotText",
                     [=](const fs::path& a) { Write(a, std::string("\x00\xff\xfe\x01", 4)); },
                     "读档错误"});
    return cases;
}

class DamagedArchive : public BadInputTest, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(DamagedArchive, IsNamedInTheLogAndTheGamePlays) {
    GetParam().damage(ArchivePath());
    // Read before the boot, because afterwards a new archive may stand under this name and there
    // would be nothing to compare the kept copy with.
    const std::optional<std::string> damaged = engine::ReadWholeFile(ArchivePath());
    ASSERT_TRUE(damaged);
    BootAndPlayEveryMode();
    EXPECT_TRUE(log.Contains(GetParam().logLine));
    // Compared as string_view, since != on two char pointers would compare addresses. Cases whose
    // values were corrected or whose bodies were dropped end here: their archive was not reset, so
    // no copy is asked for.
    if (std::string_view(GetParam().logLine) != "读档错误") return;
    // A reset never destroys what the player had: the damaged file is kept beside the new one.
    std::vector<std::string> kept;
    for (const fs::directory_entry& e : fs::directory_iterator(DataDir())) {
        const std::string name = e.path().filename().string();
        // The dot at the end of the prefix leaves out the archive itself, and whatever stands
        // between prefix and ".bak" is not relied on.
        if (name.starts_with("persistentInfo.json.") && name.ends_with(".bak"))
            kept.push_back(engine::ReadWholeFile(e.path()).value_or("(unreadable)"));
    }
    // Exactly one: playing four modes and saving after the reset must not add further copies.
    ASSERT_EQ(kept.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure prints this message and not both texts, which
    // can be 50 megabytes each.
    EXPECT_TRUE(kept[0] == *damaged) << "the kept copy differs from the damaged archive";
}

INSTANTIATE_TEST_SUITE_P(Archives, DamagedArchive, ::testing::ValuesIn(ArchiveCases()),
                         [](const auto& p) { return p.param.name; });

// The folder has something in it, so a plain remove or a rename of a file over it cannot succeed;
// the inner folder still being there shows that the game did not clear it away either.
TEST_F(BadInputTest, AFolderInPlaceOfTheArchiveIsLeftAloneAndTheGamePlays) {
    fs::create_directories(ArchivePath() / "inside");
    BootAndPlayEveryMode();
    EXPECT_TRUE(fs::is_directory(ArchivePath() / "inside"));
    EXPECT_TRUE(log.Contains("读档错误"));
}

// ---- Damaged tables ---------------------------------------------------------------------------

struct TableCase {
    std::string name;
    std::string table;
    // An empty string is not the same as nothing: it makes a file of zero bytes, which exists but
    // cannot be parsed.
    std::optional<std::string> text;  // nothing: the table is missing
    const char* logLine;              // nullptr: whatever the game says about it
    // Goes with a `text` of nothing, as a file and a folder cannot share the name.
    bool folder = false;              // a folder in the table's place
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

// Seven kinds of damage for each of five tables, then two cases for single tables: 37 in all.
std::vector<TableCase> TableCases() {
    std::vector<TableCase> cases;
    for (const char* t : {"LevelInfo", "PropShopInfo", "BallInfo", "SkinInfo", "DialInfo"}) {
        const std::string table = t;
        // Cut in the middle of a key, so a string, an object and the array are all left open.
        cases.push_back({table + "Truncated", table, std::string("[{\"ID\":1,\"Sc"), nullptr});
        cases.push_back({table + "NotAnArray", table, std::string("{\"ID\":1}"), nullptr});
        // One row serves all five tables; the ID is the wrong kind in it, along with values for
        // keys that only some tables may use.
        cases.push_back({table + "WrongKinds", table,
                         std::string(R"([{"ID":"one","Score":[],"Name":5,"AwardType":"gold"}])"),
                         nullptr});
        cases.push_back({table + "Missing", table, std::nullopt, nullptr});
        cases.push_back({table + "AFolder", table, std::nullopt, nullptr, true});
        cases.push_back({table + "Empty", table, std::string(""), nullptr});
        cases.push_back(
            {table + "DuplicateIds", table, std::string(R"([{"ID":1},{"ID":1}])"), nullptr});
    }
    // The expected line is picked by the end of the name: "BallInfoMissing" gets the line for a
    // table that is absent or unreadable. A new kind of damage needs its ending here too, or its
    // logLine stays nullptr and the log goes unchecked.
    for (TableCase& c : cases) {
        if (c.name.ends_with("Truncated") || c.name.ends_with("NotAnArray") ||
            c.name.ends_with("WrongKinds") || c.name.ends_with("Empty"))
            c.logLine = "解析失败";
        if (c.name.ends_with("Missing") || c.name.ends_with("AFolder"))
            c.logLine = "不存在或无法读取";
        if (c.name.ends_with("DuplicateIds")) c.logLine = "有重复的ID";
    }
    // Added after the loop, so logLine stays nullptr for these two. The rows are well-formed and
    // their numbers fit an int; the scores do not rise with the ID but go from the lowest int to
    // the highest and then to 0.
    cases.push_back({"LevelsAtTheExtremes", "LevelInfo",
                     std::string(R"([{"ID":0,"Score":-2147483648},{"ID":1,"Score":2147483647},)"
                                 R"({"ID":2,"Score":0}])"),
                     nullptr});
    cases.push_back(
        {"HugePropPacksAndPrizes", "PropShopInfo",
         std::string(R"([{"ID":1,"SmokeBallCount":2147483647,"HeavyBallCount":-2147483648}])"),
         nullptr});
    return cases;
}

class DamagedTable : public BadInputTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(DamagedTable, IsNamedInTheLogTheGamePlaysAndTheArchiveIsKept) {
    const TableCase& c = GetParam();
    // A good archive is in place before the boot, so any loss found below comes from the damaged
    // table.
    WriteArchive(Text(PlayedArchive()));
    UseTable(c.table, c.text, c.folder);
    BootAndPlayEveryMode();
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine));
    }
    // The player's progress is still theirs: in memory and in the file.
    EXPECT_EQ(Data().PlayerInfo().Gold, 777);
    // Read from the disk, not from the game's memory, because a right value in memory could still
    // have been saved wrongly.
    const auto text = engine::ReadWholeFile(ArchivePath());
    ASSERT_TRUE(text);
    game::PlayerInfo stored;
    // An ASSERT, since the checks below would otherwise look at a record that was not filled in
    // and follow its CubeSZInfo.
    ASSERT_TRUE(engine::json::Read(*text, stored));
    EXPECT_EQ(stored.Gold, 777);
    EXPECT_EQ(stored.CubeSZInfo->Level, 3);
    EXPECT_EQ(stored.ResurgenceTime, "12/23/2025 13:05:00");
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedTable, ::testing::ValuesIn(TableCases()),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace battletest
