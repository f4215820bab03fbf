/*
 * Turns archive text into a bounded PlayerInfo, or into an error and no record.
 */
#include "game/data/RecordText.h"

#include "game/data/ArchiveLimits.h"

namespace game {
namespace {

// Drops a byte-order mark, which the archive may carry if something else wrote it.
std::string_view WithoutBom(std::string_view text) {
    // The casts matter where char is signed: there 0xEF would compare as a negative number.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    return text;
}

}  // namespace

RecordText::Archive RecordText::ParseArchive(std::string_view text) {
    Archive parsed;
    const std::string_view body = WithoutBom(text);
    if (body.empty()) return parsed;
    // Measured without the mark: a body of exactly 16,777,216 bytes still passes.
    if (body.size() > kMaxArchiveBytes) {
        parsed.error = "larger than any archive the game writes";
        return parsed;
    }
    auto info = std::make_unique<PlayerInfo>();
    if (!engine::json::Read(body, *info, &parsed.error)) {
        // An empty error means an empty text to callers, so a failed read must carry some reason.
        if (parsed.error.empty()) parsed.error = "not an archive";
        return parsed;
    }
    parsed.bounded = ArchiveLimits::Bound(*info);
    parsed.info = std::move(info);
    return parsed;
}

}  // namespace game
