// One configuration table as the game reads it at start (FUZZ_TABLE names the record type): the
// text parsed into records, which must write back and read again to the same.
#include "engine/json/Record.h"
#include "game/data/BallInfo.h"
#include "game/data/DialInfo.h"
#include "game/data/LevelInfo.h"
#include "game/data/PropShopInfo.h"
#include "game/data/RecordText.h"
#include "game/data/SkinInfo.h"
#include "game/foundation/InsertionOrderedMap.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Record = game::FUZZ_TABLE;
    std::string error;
    auto records = game::RecordText::ParseTable<Record>(fuzz::Text(data, size), &error);
    if (!records) {
        if (error.empty()) fuzz::Fail("a refused table gives no reason");
        return 0;
    }
    // Filled as the loader fills its dictionary: each ID once, in table order.
    game::InsertionOrderedMap<int, Record> byId;
    for (const Record& r : *records)
        byId.TryAdd(r.ID, r);
    const std::string written = engine::json::WriteArray(*records);
    auto again = game::RecordText::ParseTable<Record>(written, &error);
    if (!again) fuzz::Fail("a written table does not read back");
    if (engine::json::WriteArray(*again) != written)
        fuzz::Fail("the table changed on a round trip");
    return 0;
}
