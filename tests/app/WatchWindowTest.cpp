// Watching kept games from the game: the daily panel's best games of each mode, each with its
// kept score and a Watch button; a window already open on a file is not opened twice; a file
// gone, damaged or of another build is told to the player instead of opening nothing; and every
// file the game keeps is its player's alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/GameRecording.h"
#include "app/ReplayKeeper.h"
#include "app/WatchWindow.h"
#include "engine/core/Files.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameEvents.h"
#include "game/data/DailyBoard.h"
#include "game/data/GameData.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/Toast.h"
#include "game/ui/UIManager.h"
#include "tests/app/KeptRun.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::GameType;
using testsupport::KeptRun;

// A game of the cube mode played a while and ended: kept as best-cube.txt.
fs::path KeepACubeGame(const fs::path& data) {
    KeptRun run(data, GameType::Cube, 3);
    run.engine->Run(600);
    // The recording is finished while the run is still alive. Only a path is returned, so the
    // callers check for themselves that the file is there.
    run.keeper->Finish();
    return data / app::ReplayKeeper::kFolder / "best-cube.txt";
}

fs::perms PermsOf(const fs::path& p) {
    // The mask drops the set-id and sticky bits, which a folder may inherit from its parent, and
    // leaves the nine read, write and execute bits to compare.
    return fs::status(p).permissions() & fs::perms::all;
}

TEST(KeptFiles, EveryFileTheGameKeepsIsThePlayersAlone) {
    testsupport::LogCapture quiet;
    const testsupport::TempDir dir("kept-private");
    // With this common mask a plainly created file would come out as 0644, so the 0600 expected
    // below has to be asked for by the game itself. The mask belongs to the whole process, which
    // is why the old one is kept and put back.
    const mode_t before = ::umask(022);
    const fs::path data = dir / "data";
    {
        // The run lives in a block of its own, so it has quit and been destroyed before the files
        // are looked at.
        KeptRun run(data, std::nullopt);
        // A day's game without the playing: it is begun, ended in the ball mode with 7 points and
        // offered to the board under the same date, all before the daily game is closed.
        game::GameData::Instance().BeginDaily("2027-01-05");
        game::GameEvents::End(GameType::Ball, 7);
        game::DailyBoard::Instance().Offer("2027-01-05", 7);
        game::GameData::Instance().EndDaily();
        run.engine->Run(2);
        run.engine->NotifyQuit();
    }
    ::umask(before);
    const fs::path replays = data / app::ReplayKeeper::kFolder;
    ASSERT_TRUE(fs::exists(replays / "daily-2027-01-05.txt"));
    // The folder also needs the owner's execute bit, without which the files inside could not be
    // reached: 0700 here against 0600 for the files.
    EXPECT_EQ(PermsOf(replays), fs::perms::owner_all);
    const fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
    for (const fs::path& file : {replays / "daily-2027-01-05.txt", replays / "index.json",
                                 data / "daily.json", data / "persistentInfo.json"}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(PermsOf(file), own) << file;
    }
}

TEST(KeptFiles, ANewFileIsPrivateAndAReplacedOneKeepsItsMode) {
    const testsupport::TempDir dir("private-files");
    // With no mask at all, nothing but the mode asked for at creation can keep the new file
    // private.
    const mode_t before = ::umask(0);
    EXPECT_TRUE(engine::WriteFileAtomically(dir / "new.json", "{}"));
    // The stream is closed by the end of this statement. The mode is then set outright, because
    // under the empty mask the file would have been created as 0666.
    std::ofstream(dir / "shared.json") << "old";
    ::chmod((dir / "shared.json").c_str(), 0644);
    EXPECT_TRUE(engine::WriteFileAtomically(dir / "shared.json", "new"));
    ::umask(before);
    EXPECT_EQ(PermsOf(dir / "new.json"), fs::perms::owner_read | fs::perms::owner_write);
    // Replacing the contents must not change who may read the file: 0644 before and after,
    // although a new file gets 0600.
    EXPECT_EQ(PermsOf(dir / "shared.json"), fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
}

// One kept game serves the whole suite, since playing it takes 600 frames. The tests share `s_dir`
// and `s_kept`, so they may add files beside the recording but must leave the recording itself as
// it is.
class WatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::LogCapture quiet;
        s_dir = std::make_unique<testsupport::TempDir>("watch");
        s_kept = KeepACubeGame(*s_dir / "data");
    }
    // Released here and not at the program's exit, when other static objects may already be gone.
    static void TearDownTestSuite() { s_dir.reset(); }
    static inline std::unique_ptr<testsupport::TempDir> s_dir;
    static inline fs::path s_kept;
};

TEST_F(WatchTest, AFileThatCannotBeWatchedSaysWhy) {
    testsupport::LogCapture quiet;
    ASSERT_TRUE(fs::exists(s_kept));
    // An empty answer means that the file can be watched. The bad copies below are made from this
    // one, so it has to be good to begin with.
    EXPECT_EQ(app::WatchProblem(s_kept), "");
    const std::string text = *engine::ReadWholeFile(s_kept);
    const fs::path damaged = *s_dir / "damaged.txt";
    // Everything from the "# frames" marker on is cut off. Were the marker missing, `find` would
    // return npos, the copy would be whole and the "damaged" case below would fail.
    std::ofstream(damaged) << text.substr(0, text.find("# frames"));
    // Another build's digest (appended piece by piece: GCC 12's Release build misreads an
    // insert as overlapping copies).
    const std::size_t build = text.find("# build ");
    ASSERT_NE(build, std::string::npos);
    // "# build " is eight characters long, so this cut ends right before the digest. An x put
    // there makes "# build ab12", say, into "# build xab12" and leaves the rest of the file alone.
    std::string other = text.substr(0, build + 8);
    other.push_back('x');
    other.append(text, build + 8);
    const fs::path foreign = *s_dir / "other.txt";
    std::ofstream(foreign) << other;
    // The last case passes a folder: it exists, so it is not "gone", yet it cannot be read as a
    // file.
    const struct {
        fs::path file;
        const char* says;
    } cases[] = {{*s_dir / "gone.txt", "its file is gone"},
                 {damaged, "its file is damaged"},
                 {foreign, "another build"},
                 {*s_dir, "its file cannot be read"}};
    for (const auto& c : cases) {
        EXPECT_NE(app::WatchProblem(c.file).find(c.says), std::string::npos) << c.file;
        // The program given does exist and could be started, so the refusal has to come from the
        // check of the file. The player gets the same reason that WatchProblem gives.
        const app::WatchStart start = app::OpenWatchWindow(c.file, "/nowhere", "/bin/true");
        EXPECT_FALSE(start.watching) << c.file;
        EXPECT_NE(start.message.find(c.says), std::string::npos) << c.file;
        EXPECT_FALSE(app::WatchWindowOf(c.file)) << c.file;
    }
}

// Waits for the watched window of `file` to be let go once it ended.
bool LetGo(const fs::path& file) {
    // Asks every 10 ms for at most 500 rounds, about five seconds, so a window that is never let
    // go fails the test instead of hanging it.
    for (int i = 0; i < 500 && app::WatchWindowOf(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !app::WatchWindowOf(file);
}

TEST_F(WatchTest, AFileWatchedInAWindowIsNotOpenedTwiceUntilThatWindowCloses) {
    testsupport::LogCapture quiet;
    // A window that stays open until it is closed, whatever it is told.
    const fs::path program = *s_dir / "window.sh";
    // `exec` puts sleep in the place of the shell under the same process id, so the SIGTERM sent
    // below ends the sleep itself and leaves no child behind.
    std::ofstream(program) << "#!/bin/sh\nexec sleep 60\n";
    // The script is started as a program, which needs its execute bit.
    fs::permissions(program, fs::perms::owner_all);
    const app::WatchStart first = app::OpenWatchWindow(s_kept, "/assets", program);
    EXPECT_TRUE(first.watching);
    EXPECT_EQ(first.message, "");
    const auto pid = app::WatchWindowOf(s_kept);
    ASSERT_TRUE(pid);
    const app::WatchStart again = app::OpenWatchWindow(s_kept, "/assets", program);
    // Still true the second time: the file is being watched, only not in a new window, and the
    // message tells the two answers apart.
    EXPECT_TRUE(again.watching);
    EXPECT_NE(again.message.find("already"), std::string::npos);
    EXPECT_EQ(app::WatchWindowOf(s_kept), pid) << "no second window";

    ::kill(*pid, SIGTERM);
    ASSERT_TRUE(LetGo(s_kept));
    // Once the first window is let go, the same file opens afresh and without the "already"
    // message.
    EXPECT_EQ(app::OpenWatchWindow(s_kept, "/assets", program).message, "");
    const auto next = app::WatchWindowOf(s_kept);
    ASSERT_TRUE(next);
    EXPECT_NE(next, pid);
    ::kill(*next, SIGTERM);
    EXPECT_TRUE(LetGo(s_kept));
}

// The daily panel's best games, shown with the kept scores and watched through the host.
class BestGamesPanel : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<KeptRun>(dir / "data", std::nullopt);
        // The stub is in place before Show, so the panel has its kept games from the moment it
        // appears. Panel() needs a live run, which is why that is made first.
        Panel().keptGames = &kept;
        Panel().Show();
        run->engine->Run(2);
    }
    // The panel holds a plain pointer to `kept`, so the run must be gone before the fixture's
    // members are.
    void TearDown() override { run.reset(); }
    // Kept: a Colour Cubes game of 42 and a classic one of 0; every watch refused.
    struct Kept : game::KeptGames {
        std::vector<GameType> watched;
        bool HasDay(const std::string&) const override { return false; }
        // No value and 0 mean different things: a mode without a kept game against a kept game
        // that scored nothing.
        std::optional<int> BestOf(GameType mode) const override {
            if (mode == GameType::Cube) return 42;
            if (mode == GameType::Classic) return 0;
            return std::nullopt;
        }
        std::string WatchDay(const std::string&) override { return {}; }
        // Notes the mode so that a test can see which clicks reached the host, then refuses with a
        // text that the panel should pass on to the player.
        std::string WatchBest(GameType mode) override {
            watched.push_back(mode);
            return "This replay cannot be played: its file is gone";
        }
    } kept;
    game::DailyPanel& Panel() { return *game::UIManager::Instance().DailyPanel; }
    testsupport::LogCapture quiet;
    testsupport::TempDir dir{"best-panel"};
    std::unique_ptr<KeptRun> run;
};

TEST_F(BestGamesPanel, EachModeShowsItsKeptScoreAndWatchesOnlyAKeptGame) {
    const struct {
        GameType mode;
        const char* line;
        bool usable;
    } rows[] = {{GameType::Ball, "Balls   -", false},
                {GameType::Cube, "Colour Cubes   42", true},
                {GameType::CubeSZ, "Number Cubes   -", false},
                {GameType::Classic, "Classic 4x4   0", true}};
    for (const auto& r : rows) {
        // The mode's enum value is its place in both of the panel's arrays.
        const auto i = static_cast<std::size_t>(r.mode);
        EXPECT_EQ(Panel().bestTexts[i]->GetText(), r.line);
        EXPECT_EQ(Panel().bestWatchBtns[i]->IsInteractable(), r.usable) << r.line;
        // The unusable buttons are clicked as well. That only Cube and Classic turn up in
        // `watched` afterwards shows that the click on a disabled one goes nowhere.
        run->Click(*Panel().bestWatchBtns[i]);
    }
    EXPECT_EQ(kept.watched, (std::vector<GameType>{GameType::Cube, GameType::Classic}));
    // What the host could not play is told on the screen's notice.
    run->engine->Run(5);
    const game::Toast* toast = engine::FindObjectOfType<game::Toast>();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->Message(), "This replay cannot be played: its file is gone");
}

struct Window {
    int w, h;
};

TEST_F(BestGamesPanel, EveryRowFitsTheScreenClearOfTheOthersInEveryWindow) {
    // The shapes run from square through upright and wide to the extremes, 1200x500 and 540x1260,
    // where a layout scaled by one side alone would run out of room on the other.
    for (const Window s : {Window{480, 480}, Window{540, 960}, Window{1280, 720},
                           Window{1920, 1080}, Window{1200, 500}, Window{540, 1260}}) {
        // The cast is to a reference, so any backend but the headless one throws here. The two
        // frames after it let the layout follow the new size.
        dynamic_cast<engine::HeadlessBackend&>(run->engine->GetBackend()).SetSize(s.w, s.h);
        run->engine->Run(2);
        std::vector<std::pair<std::string, std::array<engine::Vector3, 4>>> rects;
        engine::Transform* box = Panel().GetTransform().Find("Box");
        ASSERT_TRUE(box);
        // Only the direct children of the box are compared. Their own children lie on top of them
        // by design and would count as overlaps.
        for (int i = 0; i < box->ChildCount(); ++i) {
            const auto* rt = dynamic_cast<const engine::ui::RectTransform*>(box->GetChild(i));
            if (rt) rects.emplace_back(rt->GetGameObject().name, rt->WorldCorners());
        }
        for (std::size_t a = 0; a < rects.size(); ++a) {
            const auto& k = rects[a].second;
            // Corners 0 and 2 lie on a diagonal; taking the smaller and larger of each coordinate
            // gives the box whichever way the corners run.
            const float x0 = std::min(k[0].x, k[2].x), x1 = std::max(k[0].x, k[2].x);
            const float y0 = std::min(k[0].y, k[2].y), y1 = std::max(k[0].y, k[2].y);
            EXPECT_TRUE(x0 >= -0.5f && y0 >= -0.5f && x1 <= s.w + 0.5f && y1 <= s.h + 0.5f)
                << rects[a].first << " in " << s.w << "x" << s.h;
            // Starting at a + 1 takes each pair once and never compares a rectangle with itself.
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const auto& o = rects[b].second;
                // Two rectangles overlap when they share more than half a unit on both axes. Rows
                // from 100 to 140 and from 140 to 180 only touch: 100.5 < 180 holds but 140.5 <
                // 140 does not. Were the second to start at 139, 139.5 < 140 would hold and they
                // would overlap.
                const bool overlaps =
                    x0 + 0.5f < std::max(o[0].x, o[2].x) && std::min(o[0].x, o[2].x) + 0.5f < x1 &&
                    y0 + 0.5f < std::max(o[0].y, o[2].y) && std::min(o[0].y, o[2].y) + 0.5f < y1;
                EXPECT_FALSE(overlaps)
                    << rects[a].first << " and " << rects[b].first << " in " << s.w << "x" << s.h;
            }
        }
    }
}

}  // namespace
