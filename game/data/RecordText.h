// The text forms the game reads its records from: the player's archive and the configuration
// tables. Pure: these read no file and write no log, so the loaders, the tests and the fuzzers
// all drive the same code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Reader.h"
#include "game/data/PlayerInfo.h"

namespace game {

class RecordText {
public:
    // An archive read from text: the record with its numbers brought into range (`bounded`
    // names the fields that were out of it, see ArchiveLimits), or no record: for an empty
    // text with an empty `error`, else `error` says why.
    struct Archive {
        std::unique_ptr<PlayerInfo> info;
        std::vector<std::string> bounded;
        std::string error;
    };
    // A byte-order mark before the text is allowed. A text longer than kMaxArchiveBytes is no
    // archive: the game never writes one that size (a full board of every mode is some hundred
    // kilobytes), and reading and rewriting it at every save would stall play.
    static constexpr std::size_t kMaxArchiveBytes = 16u << 20;
    static Archive ParseArchive(std::string_view text);

    // The records of a table's text, in order; nothing (and `error` says why) when it is not a
    // JSON array of T.
    template <class T>
    static std::optional<std::vector<T>> ParseTable(std::string_view text, std::string* error) {
        std::vector<T> records;
        if (!engine::json::ReadArray(text, records, error)) return std::nullopt;
        return records;
    }
};

}  // namespace game
