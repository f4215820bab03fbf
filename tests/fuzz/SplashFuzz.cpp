// The splash screen's reply as the game reads it: the text of a web reply parsed into the record.
// A record it gives has the value the game stores, and that value must come back unchanged from
// the settings file's JSON, as must the record from its own JSON form.
#include <nlohmann/json.hpp>

#include "engine/json/Record.h"
#include "game/data/SplashInfo.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<game::SplashInfo> info = game::SplashInfo::Parse(fuzz::Text(data, size));
    if (!info) return 0;
    if (!info->paramValue) fuzz::Fail("a reply without the value was taken");
    // What the settings file holds of it: one string in a JSON object.
    nlohmann::json stored = nlohmann::json::object();
    stored["SplashKey"] = *info->paramValue;
    if (nlohmann::json::parse(stored.dump())["SplashKey"] != *info->paramValue)
        fuzz::Fail("the stored value changed in the settings file");
    const std::string written = engine::json::Write(*info);
    const std::optional<game::SplashInfo> again = game::SplashInfo::Parse(written);
    if (!again) fuzz::Fail("a written reply does not read back");
    if (engine::json::Write(*again) != written) fuzz::Fail("the reply changed on a round trip");
    return 0;
}
