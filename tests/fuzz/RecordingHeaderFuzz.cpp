// A recorded game's header as --verify and --watch read it: "# key value" lines read into keys
// that write back and read again the same, and a recorded game read from them only with values
// the replay can use.
#include <string>

#include "app/GameRecording.h"
#include "engine/core/RecordingHeader.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    if (auto header = engine::RecordingHeader::Parse(text)) {
        std::string written;
        for (const auto& [key, value] : header->Values()) {
            const std::string line = engine::RecordingHeader::FormatLine(key, value);
            // A value with a carriage return inside reads but is never written.
            if (line.empty() && value.find('\r') == std::string::npos)
                fuzz::Fail("a key read cannot be written");
            if (!line.empty()) written += line + "\n";
        }
        auto again = engine::RecordingHeader::Parse(written);
        if (!again) fuzz::Fail("a written header does not read back");
        for (const auto& [key, value] : again->Values()) {
            const std::string* before = header->Find(key);
            if (!before || *before != value) fuzz::Fail("a value changed on a round trip");
        }
    }
    std::string error;
    if (auto game = app::ReadRecordedGame(text, &error)) {
        if (game->frames < 0 || game->end < 0 || game->claimedScore < 0)
            fuzz::Fail("a count below zero");
        const std::string& m = game->start.mode;
        if (m != "ball" && m != "cube" && m != "cubesz" && m != "classic")
            fuzz::Fail("a game of no mode");
    } else if (error.empty()) {
        fuzz::Fail("a refused recording without a reason");
    }
    return 0;
}
