#pragma once

#include <optional>
#include <string>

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
};

}  // namespace game
