/*
 * Reads a reply into a local record and returns it only with paramValue set, so callers need not
 * test that field again.
 */
#include "game/data/SplashInfo.h"

#include "engine/json/Record.h"

namespace game {

std::optional<SplashInfo> SplashInfo::Parse(std::string_view text) {
    SplashInfo info;
    if (!engine::json::Read(text, info) || !info.paramValue) return std::nullopt;
    return info;
}

}  // namespace game
