// The player's archive as the game reads it at start: the text parsed into the record, its
// numbers bounded, the saved boards cut to what a board and the classic grid can hold, and the
// dial's start time read. What was read must write back and read again to the same text.
#include "engine/core/WallClock.h"
#include "engine/json/Record.h"
#include "game/battle/BoardRestore.h"
#include "game/classic/ClassicRestore.h"
#include "game/data/ArchiveLimits.h"
#include "game/data/RecordText.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void RestoreBoards(const game::ModelInfo& m) {
    if (!m.CubeDataList) return;
    // The board modes' size rule at this mode's level and best level.
    const int shrink = m.BestLevel < 12 ? 0
                       : m.Level < 10   ? m.BestLevel - 11
                       : m.Level <= 15  ? m.BestLevel - 12
                                        : m.BestLevel - 13;
    const auto sizeOf = [shrink](int level) {
        return static_cast<float>(level) * 0.1f + 0.4f - static_cast<float>(shrink) * 0.1f;
    };
    const auto board = game::BoardRestore::Filter(*m.CubeDataList, game::BoardLimits{}, sizeOf);
    if (board.Dropped() + board.kept.size() != m.CubeDataList->size())
        fuzz::Fail("the board restore lost count of bodies");
    const auto grid = game::ClassicRestore::Filter(*m.CubeDataList, 4, 4);
    if (grid.kept.size() > 16) fuzz::Fail("more tiles than cells");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::RecordText::Archive parsed = game::RecordText::ParseArchive(fuzz::Text(data, size));
    if (!parsed.info) return 0;
    const game::PlayerInfo& p = *parsed.info;
    if (!game::ArchiveLimits::Bound(*parsed.info).empty()) fuzz::Fail("bounded twice");
    for (const auto* m : {&p.BallInfo, &p.CubeInfo, &p.CubeSZInfo, &p.ClassicInfo})
        if (*m) RestoreBoards(**m);
    if (p.ResurgenceTime) {
        if (auto start = engine::WallClock::ParseLocal(*p.ResurgenceTime))
            (void)std::chrono::duration<double>(engine::WallClock::Now() - *start).count();
    }
    const std::string written = engine::json::Write(p);
    game::RecordText::Archive again = game::RecordText::ParseArchive(written);
    if (!again.info) fuzz::Fail("a written archive does not read back");
    if (engine::json::Write(*again.info) != written)
        fuzz::Fail("the archive changed on a round trip");
    return 0;
}
