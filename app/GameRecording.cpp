/*
 * Records how a game started and ended as header lines beside its input, and plays such a text
 * again to see whether it reaches the score it claims. DescribeStart takes the snapshot,
 * StartLines and EndLines write it out, and ReadRecordedGame turns the text back into a checked
 * RecordedGame. ReplayRun rebuilds that start in a scratch data folder, ReplayScore plays the
 * input on it, and VerifyRecording chains the steps into an exit code. A replay resets
 * process-wide game data and freezes the wall clock, so it displaces the game that ran before it
 * in the process.
 */
#include "app/GameRecording.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <system_error>

#include <elf.h>
#include <link.h>
#include <stdlib.h>

#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/RecordingHeader.h"
#include "engine/core/Settings.h"
#include "engine/core/Translation.h"
#include "engine/core/WallClock.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CubeManager.h"
#include "game/battle/GameEvents.h"
#include "game/battle/ReducedMotion.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/DailyBoard.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/FirstPlayHint.h"
#include "game/ui/UiScale.h"

namespace app {
namespace {

// DescribeStart reads this name from the data folder and ReplayRun writes it into the scratch one,
// so an archive goes back under the name it came from.
constexpr const char* kArchiveFile = "persistentInfo.json";
// The recordings' own version: a reader that knows this one reads every key below.
constexpr const char* kReplayFormat = "1";

// The linker's build id of the running executable (the GNU build-id note: a digest of the
// linked code, the same in a stripped copy of the same build), in hex; empty without one.
std::string LinkerBuildId() {
    std::string id;
    // Both returns give 1, which ends the iteration, so only the first object is ever looked at.
    // The lambda captures nothing, as the C callback type demands; id travels through the out
    // pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            // The first object listed is the executable itself.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                const auto* at =
                    reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
                const unsigned char* end = at + ph.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const unsigned char* name = at + sizeof note;
                    // A note is a header, a name and a descriptor, the last two padded to 4 bytes:
                    // a size of 5 becomes (5 + 3) & ~3 = 8, and 4 stays 4. Without the padding the
                    // next header would be read from the wrong place.
                    const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
                    const unsigned char* next = desc + ((note.n_descsz + 3u) & ~3u);
                    // Sizes that would reach past the segment end its walk before the name or the
                    // descriptor is read; the next segment is still tried.
                    if (next > end) break;
                    // The 4 counts the closing zero of "GNU", which the comparison covers as well.
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                        std::memcmp(name, "GNU", 4) == 0) {
                        auto& text = *static_cast<std::string*>(out);
                        for (unsigned j = 0; j < note.n_descsz; ++j) {
                            char hex[3];
                            std::snprintf(hex, sizeof hex, "%02x", desc[j]);
                            text += hex;
                        }
                        return 1;
                    }
                    at = next;
                }
            }
            return 1;
        },
        &id);
    return id;
}

// A digest of the running executable's bytes, where it was linked without a build id. Read
// once, in pieces: a debug build is large.
std::string ExecutableDigest() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    if (!in) return "unknown";
    std::uint64_t h = 14695981039346656037ull;
    std::vector<char> piece(1 << 20);
    while (in) {
        // The last read comes up short and fails the stream, but gcount still tells how many bytes
        // it brought, so the tail is digested before the loop ends.
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            h ^= static_cast<unsigned char>(piece[static_cast<std::size_t>(i)]);
            h *= 1099511628211ull;
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The settings that change how the game plays: the aim's kind, the hints already seen (a
// hint's first showing holds the first move back), the UI scale (where it brings the compact
// HUD it moves the board on the screen, and the recorded pointer's pixels would land elsewhere) and
// reduced motion (the level change without its camera pan).
std::vector<std::string> PlaySettingKeys() {
    // DescribeStart and ApplyPlaySettings both go by this list, so a key added here is recorded
    // and restored alike. Both handle the values as integers.
    std::vector<std::string> keys{game::BattleManager::kAimFollowsKey, game::UiScale::kKey,
                                  game::ReducedMotion::kKey};
    for (game::GameType t : {game::GameType::Ball, game::GameType::Cube, game::GameType::CubeSZ,
                             game::GameType::Classic})
        keys.push_back(game::FirstPlayHint::SeenKey(t));
    return keys;
}

bool ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size() && out >= lo &&
           out <= hi;
}

// "splash" and "daily" are ways a run can open, not modes, so ReadRecordedGame allows them
// separately.
bool IsMode(const std::string& mode) {
    return mode == "ball" || mode == "cube" || mode == "cubesz" || mode == "classic";
}

}  // namespace

// A data folder of a replay's own, removed with everything in it when it goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "doubledrop-verify-XXXXXX").string();
        // mkdtemp replaces the six X in place and makes the folder under a name not yet taken. If
        // it fails, m_path stays empty, which ReplayRun takes as the sign to give up.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

namespace {

void ApplyPlaySettings(const std::string& settings) {
    // With false as the last argument a broken text gives a discarded value instead of an
    // exception; that is no object, so nothing is applied. Keys outside the list and values that
    // are no integers are passed over.
    const auto values = nlohmann::json::parse(settings, nullptr, false);
    if (!values.is_object()) return;
    for (const std::string& key : PlaySettingKeys())
        if (auto it = values.find(key); it != values.end() && it->is_number_integer())
            engine::Settings::SetInt(key, it->get<int>());
}

}  // namespace

// Worked out on the first call and kept, so the whole executable is digested at most once. The
// compiler and its version come first, then the linker's id or, without one, the digest.
const std::string& BuildId() {
    static const std::string id = std::string(
#if defined(__clang__)
                                      "clang-"
#else
                                      "gcc-"
#endif
                                      __VERSION__) +
                                  " " + [] {
                                      std::string linked = LinkerBuildId();
                                      return linked.empty() ? ExecutableDigest() : linked;
                                  }();
    return id;
}

std::string UtcDate(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    // gmtime_r fills the local tm and ignores the time zone: 86400 seconds after the epoch give
    // 1970-01-02 wherever the game runs.
    gmtime_r(&seconds, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

RecordingStart DescribeStart(const std::filesystem::path& dataPath, std::string opens,
                             std::uint32_t seed) {
    RecordingStart start;
    // Has to come before opens is moved from. A "splash" start copies a word that is no mode, and
    // daily stays empty here, so the caller fills in what is really played before the lines are
    // written.
    start.mode = opens == "daily" ? "ball" : opens;
    start.opens = std::move(opens);
    start.seed = seed;
    start.clock = engine::WallClock::Now();
    const engine::FileRead read =
        engine::ReadFile(dataPath / kArchiveFile, engine::RecordingHeader::kMaxValueBytes / 2);
    if (read.status == engine::FileRead::Status::Ok) {
        // One line, as the header holds it; a text that is no JSON is what the game resets
        // from, as from no archive at all.
        const auto json = nlohmann::json::parse(read.text, nullptr, false);
        if (!json.is_discarded()) start.archive = json.dump();
    }
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    // A key that was never set is left out rather than written as 0, so the recording keeps
    // "unset" apart from a real 0.
    for (const std::string& key : PlaySettingKeys())
        if (engine::Settings::HasKey(key)) settings[key] = engine::Settings::GetInt(key, 0);
    start.settings = settings.dump();
    return start;
}

std::vector<std::string> StartLines(const RecordingStart& start) {
    using H = engine::RecordingHeader;
    // Whole seconds are all the header holds: a clock at 12.9 s is written as 12, and the replay's
    // frozen clock stands at 12.
    const auto since =
        std::chrono::duration_cast<std::chrono::seconds>(start.clock.time_since_epoch());
    std::vector<std::string> lines{
        H::FormatLine("replay", kReplayFormat),
        H::FormatLine("version", engine::Application::Version()),
        H::FormatLine("build", BuildId()),
        H::FormatLine("opens", start.opens),
        H::FormatLine("mode", start.mode),
        H::FormatLine("seed", std::to_string(start.seed)),
        H::FormatLine("date", start.daily.empty() ? UtcDate(start.clock) : start.daily)};
    if (!start.daily.empty()) lines.push_back(H::FormatLine("daily", start.daily));
    lines.push_back(H::FormatLine("clock", std::to_string(since.count())));
    // A new game starts from an empty board; one resumed starts from the archived board, which
    // the archive line holds with everything else the game starts from.
    lines.push_back(H::FormatLine("archive", start.archive ? *start.archive : "none"));
    lines.push_back(H::FormatLine("settings", start.settings));
    return lines;
}

// end is "last" for the game still in play when the recording stops, or the number of the game
// that ended, counted from 1.
std::vector<std::string> EndLines(int frames, int score, const std::string& end) {
    using H = engine::RecordingHeader;
    return {H::FormatLine("end", end), H::FormatLine("frames", std::to_string(frames)),
            H::FormatLine("score", std::to_string(score))};
}

void WriteRecordingStart(engine::InputRecorder& recorder, const RecordingStart& start) {
    for (const std::string& line : StartLines(start))
        recorder.WriteLine(line);
}

void WriteRecordingEnd(engine::InputRecorder& recorder, int frames, int score) {
    for (const std::string& line : EndLines(frames, score))
        recorder.WriteLine(line);
}

// Parses the same text twice, first for the header and at the end for the input, and returns a
// game only when every check has passed. The first problem is the one reported; error may be null.
std::optional<RecordedGame> ReadRecordedGame(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<RecordedGame> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    auto header = engine::RecordingHeader::Parse(text, &why);
    if (!header) return fail(why);
    const engine::RecordingHeader& h = *header;
    // The format is checked before the other keys, so a recording of another format is named as
    // that instead of by a key it happens to lack.
    const std::string* format = h.Find("replay");
    if (!format) return fail("no recording header (a recording of --record or of a game)");
    if (*format != kReplayFormat) return fail("a recording format of another version: " + *format);
    // From here on Find can be dereferenced without a test for these keys; daily, which is not in
    // the list, needs one.
    for (const char* key : {"version", "build", "opens", "mode", "seed", "date", "clock", "archive",
                            "settings", "end", "frames", "score"})
        if (!h.Find(key)) return fail(std::string("the header has no '") + key + "'");
    RecordedGame game;
    long long n = 0;
    game.version = *h.Find("version");
    game.build = *h.Find("build");
    game.start.mode = *h.Find("mode");
    if (!IsMode(game.start.mode)) return fail("unknown mode '" + game.start.mode + "'");
    game.start.opens = *h.Find("opens");
    if (game.start.opens != "splash" && game.start.opens != "daily" && !IsMode(game.start.opens))
        return fail("unknown start '" + game.start.opens + "'");
    if (*h.Find("end") != "last") {
        if (!ParseWhole(*h.Find("end"), 1, 1ll << 30, n)) return fail("a bad end");
        game.end = static_cast<int>(n);
    }
    if (!ParseWhole(*h.Find("seed"), 0, 4294967295ll, n)) return fail("a bad seed");
    game.start.seed = static_cast<std::uint32_t>(n);
    if (!ParseWhole(*h.Find("clock"), 0, 1ll << 40, n)) return fail("a bad clock");
    game.start.clock = std::chrono::system_clock::time_point(std::chrono::seconds(n));
    game.start.daily = h.Find("daily") ? *h.Find("daily") : std::string();
    if (!game.start.daily.empty() && !game::DailyBoard::IsDate(game.start.daily))
        return fail("a daily game's day is YYYY-MM-DD");
    if (game.start.opens == "daily" && game.start.daily.empty())
        return fail("a run that opens on the daily game names its day");
    if (*h.Find("archive") != "none") game.start.archive = *h.Find("archive");
    game.start.settings = *h.Find("settings");
    if (!ParseWhole(*h.Find("frames"), 0, 1ll << 30, n)) return fail("a bad frame count");
    game.frames = static_cast<int>(n);
    if (!ParseWhole(*h.Find("score"), 0, 2147483647ll, n)) return fail("a bad score");
    game.claimedScore = static_cast<int>(n);
    auto script = engine::InputScript::Parse(text, &why);
    if (!script) return fail(why);
    game.script = std::move(*script);
    return game;
}

// An empty answer means this very build; any other is the reason to print for not playing the
// game.
std::string OtherBuild(const RecordedGame& game) {
    if (game.version == engine::Application::Version() && game.build == BuildId()) return {};
    return "recorded by doubledrop " + game.version + " (build " + game.build +
           "); this is doubledrop " + engine::Application::Version() + " (build " + BuildId() +
           "), which may play it otherwise: it is not played";
}

std::string OtherBuildNotice(const RecordedGame& game) {
    if (OtherBuild(game).empty()) return {};
    // A build id is long; its first twelve digits tell two builds apart.
    const std::string made = game.version + ", " + game.build.substr(0, game.build.find(' ')) +
                             " " + game.build.substr(game.build.find(' ') + 1, 12);
    return engine::Tr(N_("This replay was recorded by another build of Doubledrop ({}), which "
                         "might play it otherwise, so it is not played."),
                      made);
}

// Existing does not make a manager, so without one this is 0 and the game data is not touched.
int CurrentScore() {
    return game::BattleManager::Existing() ? game::GameData::Instance().ModelInfo().Score : 0;
}

ReplayRun::ReplayRun(const RecordedGame& game, engine::EngineConfig config,
                     const GameSetupOptions& setup, bool withSdk)
    : m_game(game), m_folder(std::make_unique<ScratchFolder>()) {
    // Each early return leaves m_engine null, which Open answers with -1.
    if (m_folder->Path().empty()) {
        engine::Log::Error("Replay: cannot make a data folder to play in");
        return;
    }
    if (game.start.archive &&
        !engine::WriteFileAtomically(m_folder->Path() / kArchiveFile, *game.start.archive))
        return;
    // The game plays in the scratch folder, so what it saves there goes when the run does.
    config.dataPath = m_folder->Path();
    config.seed = game.start.seed;
    config.replay = game.script;
    m_engine = std::make_unique<engine::Engine>(std::move(config));
    // A fresh game: the data singletons of an earlier game in this process are let go, once
    // the engine names the scratch folder as the data folder (the archive's path is taken from
    // it when they are made).
    game::StaticData::ResetForTests();
    game::GameData::ResetForTests();
    game::DailyBoard::ResetForTests();
    game::CubeManager::ResetForTests();
    game::ClassicCubeManager::ResetForTests();
    // Clock and settings go in before InstallGame, so whatever it sets up already finds the
    // recorded ones.
    engine::WallClock::Freeze(game.start.clock);
    ApplyPlaySettings(game.start.settings);
    InstallGame(*m_engine, setup);
    if (withSdk) StartSdk();
}

ReplayRun::~ReplayRun() {
    m_engine.reset();  // before its data folder goes
}

// Returns how many frames it has used, or -1 when the scene cannot be loaded. A splash start uses
// none; any other runs one frame of the main scene before its game is started. Of 600 recorded
// frames ReplayScore then runs 600 or 599 more.
int ReplayRun::Open() {
    const bool splash = m_game.start.opens == "splash";
    if (!m_engine || !m_engine->LoadSceneNow(splash ? "Splash" : "Main")) return -1;
    if (splash) return 0;
    const int frames = m_engine->Run(std::min(1, m_game.frames));
    if (m_game.start.opens == "daily")
        StartDaily(m_game.start.daily);
    else
        StartMode(ModeFromName(m_game.start.opens));
    return frames;
}

ReplayResult ReplayScore(const RecordedGame& game,
                         const std::vector<std::filesystem::path>& assetRoots, bool withSdk) {
    engine::EngineConfig cfg;
    cfg.assetRoots = assetRoots;
    ReplayRun run(game, std::move(cfg), GameSetupOptions{}, withSdk);
    if (!run.Ok()) return {};
    // The Nth game that ends is the one claimed, or the one in play at the end.
    int ended = 0;
    // Stays empty when the claimed game never ends, and an empty score matches no claim.
    std::optional<int> endScore;
    // The callback below holds references to locals of this function. Declared after them, this
    // guard is destroyed first on every way out and takes the callback down before they go.
    struct Listening {
        ~Listening() { game::GameEvents::SetEnded(nullptr); }
    } listening;
    game::GameEvents::SetEnded([&](game::GameType, int reached) {
        // With end 2 the first ending makes ended 1 and is passed over, the second stores its
        // score, and a third changes nothing. With end 0 nothing matches, as ended is at least 1
        // here.
        if (++ended == game.end) endScore = reached;
    });
    const int opened = run.Open();
    if (opened < 0) return {};
    run.Engine().Run(game.frames - opened);
    run.Engine().NotifyQuit();
    ReplayResult result;
    result.started = true;
    result.score = game.end == 0 ? std::optional<int>(CurrentScore()) : endScore;
    return result;
}

std::string VerifyLine(const RecordedGame& game, std::optional<int> score, bool match) {
    nlohmann::ordered_json j;
    j["mode"] = game.start.mode;
    // A daily game's sequence is the day's, whatever the run began with.
    j["seed"] =
        game.start.daily.empty() ? game.start.seed : game::DailyBoard::Seed(game.start.daily);
    j["date"] = game.start.daily.empty() ? UtcDate(game.start.clock) : game.start.daily;
    if (score)
        j["score"] = *score;
    else
        j["score"] = nullptr;
    j["claimedScore"] = game.claimedScore;
    j["match"] = match;
    return j.dump();
}

// Messages go to stderr and the JSON line alone to stdout. That line is printed for a recording
// that was played and for one of another build; an exit code of 2 comes without it.
int VerifyRecording(const std::filesystem::path& file,
                    const std::vector<std::filesystem::path>& assetRoots) {
    const engine::FileRead read = engine::ReadFile(file, kMaxRecordingBytes);
    if (read.status != engine::FileRead::Status::Ok) {
        std::fprintf(stderr, "doubledrop: --verify: cannot read %s%s\n", file.c_str(),
                     read.status == engine::FileRead::Status::TooLarge ? " (too large)" : "");
        return 2;
    }
    std::string error;
    const auto game = ReadRecordedGame(read.text, &error);
    if (!game) {
        std::fprintf(stderr, "doubledrop: --verify %s: %s\n", file.c_str(), error.c_str());
        return 2;
    }
    if (const std::string other = OtherBuild(*game); !other.empty()) {
        std::fprintf(stderr, "doubledrop: --verify %s: %s\n", file.c_str(), other.c_str());
        std::cout << VerifyLine(*game, std::nullopt, false) << std::endl;
        return 1;
    }
    const ReplayResult replayed = ReplayScore(*game, assetRoots, true);
    if (!replayed.started) {
        std::fprintf(stderr, "doubledrop: --verify %s: the game could not be started\n",
                     file.c_str());
        return 2;
    }
    // An optional equals an int only when it holds that value, so a missing score is a mismatch
    // and gives 1.
    const bool match = replayed.score == game->claimedScore;
    std::cout << VerifyLine(*game, replayed.score, match) << std::endl;
    return match ? 0 : 1;
}

}  // namespace app
