// A recorded game that carries what it needs to be played again anywhere: the version and the
// build that played it, the mode, the seed, the date, the archive and the play settings it
// started from, the frames it ran and the score it claims. The lines are "# key value" comments
// in the input format, so every reader of recordings reads these files as before.
//
// A game replays exactly in the same build: the same seed, the same archive, the same input in
// the same frames and the same frame lengths make the same game. Another build (another compiler,
// other flags, other code) may round a float otherwise somewhere in the physics, and then the
// games part: a recording of another build is refused, never played wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputScript.h"

namespace app {

// The game's version and what tells this build from another: the compiler, and a digest of the
// executable's own bytes (any change of code or flags changes it).
const std::string& BuildId();

// "YYYY-MM-DD" of the UTC date of a time.
std::string UtcDate(std::chrono::system_clock::time_point t);

struct RecordingStart {
    // How the run opens: "splash" (a plain start), a mode's name, or "daily".
    std::string opens;
    std::string mode;  // the game's mode: ball, cube, cubesz or classic
    std::uint32_t seed = 1;
    std::string daily;  // the day of a daily game ("YYYY-MM-DD"), else empty
    std::chrono::system_clock::time_point clock;
    std::optional<std::string> archive;  // the archive's text, one line; none: a fresh one
    std::string settings;                // the play settings, a JSON object on one line
};

// What a run starts from in `dataPath`: its archive and its play settings.
RecordingStart DescribeStart(const std::filesystem::path& dataPath, std::string opens,
                             std::uint32_t seed);

// The header's lines. `end` names the game whose score is claimed: "last", the game in play
// when the run ends; or N, the Nth game that ended in the run (home, or given up).
std::vector<std::string> StartLines(const RecordingStart& start);
std::vector<std::string> EndLines(int frames, int score, const std::string& end = "last");
void WriteRecordingStart(engine::InputRecorder& recorder, const RecordingStart& start);
void WriteRecordingEnd(engine::InputRecorder& recorder, int frames, int score);

// The largest recording read: hours of play.
inline constexpr std::size_t kMaxRecordingBytes = 64u << 20;

struct RecordedGame {
    std::string version;
    std::string build;
    RecordingStart start;
    int frames = 0;
    int claimedScore = 0;
    int end = 0;  // the Nth game that ended; 0: the last one, in play at the end
    engine::InputScript script;
};

// Nothing (and `error` says why) for a text that is no recording with a whole header.
std::optional<RecordedGame> ReadRecordedGame(std::string_view text, std::string* error);

// Empty when this build can replay the game; else a sentence that says which build recorded it.
std::string OtherBuild(const RecordedGame& game);
// The same, told to a player: the version and build the recording names, in the player's
// language. Empty when this build made it.
std::string OtherBuildNotice(const RecordedGame& game);

class ScratchFolder;

// A recorded game's run on an engine of its own, in a data folder of its own (made here, with the
// archive and the play settings the game started from, and removed with the run).
class ReplayRun {
public:
    // `config` gives the assets and the backend; the rest comes from the recording.
    ReplayRun(const RecordedGame& game, engine::EngineConfig config, const GameSetupOptions& setup,
              bool withSdk);
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    bool Ok() const { return m_engine != nullptr; }
    engine::Engine& Engine() { return *m_engine; }
    // Opens the run as it opened: the first scene, and (but from the splash) the first frame
    // and the press of its mode. The frames run, or -1 when the scene could not be loaded.
    int Open();

private:
    const RecordedGame& m_game;
    std::unique_ptr<ScratchFolder> m_folder;
    std::unique_ptr<engine::Engine> m_engine;
};

struct ReplayResult {
    bool started = false;      // false: the game could not be set up at all
    std::optional<int> score;  // nothing when the claimed game never ended in the replay
};

// Plays the game again headless in a data folder of its own (made and removed here) and tells
// the score the claimed game reaches. With `withSdk` the SDK layer starts as in the executable
// (once a process).
ReplayResult ReplayScore(const RecordedGame& game,
                         const std::vector<std::filesystem::path>& assetRoots,
                         bool withSdk = false);

// The score of the mode in play at the end of a run (0 before the main scene).
int CurrentScore();

// The one line of --verify.
std::string VerifyLine(const RecordedGame& game, std::optional<int> score, bool match);

// --verify FILE: 0 when the replay reaches the claimed score, 1 when not (or when another build
// recorded it: nothing is played), 2 when the file cannot be read as a recorded game.
int VerifyRecording(const std::filesystem::path& file,
                    const std::vector<std::filesystem::path>& assetRoots);

}  // namespace app
