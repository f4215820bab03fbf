#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Field.h"

namespace game {

// The reply of the splash screen's launch-parameter request; only paramValue is used.
struct SplashInfo {
    std::optional<std::string> id;
    std::optional<std::string> paramName;
    std::optional<std::string> paramValue;
    std::optional<std::string> remark;

    static constexpr auto kFields =
        engine::json::Fields(engine::json::Field{"id", &SplashInfo::id},
                             engine::json::Field{"paramName", &SplashInfo::paramName},
                             engine::json::Field{"paramValue", &SplashInfo::paramValue},
                             engine::json::Field{"remark", &SplashInfo::remark});

    // The reply text as a record: a JSON object whose fields are strings or null and whose
    // paramValue is a string. Anything else (not JSON, not an object, a field of another
    // kind, no paramValue) is nothing. Pure: safe on any text.
    static std::optional<SplashInfo> Parse(std::string_view text);
};

}  // namespace game
