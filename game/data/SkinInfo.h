#pragma once

#include <optional>
#include <string>

#include "engine/json/Field.h"

namespace game {

// A scene skin: its shop icon and the picture of the scenery background and planks.
struct SkinInfo {
    int ID = 0;
    std::optional<std::string> IconName;
    std::optional<std::string> TexturesName;

    static constexpr auto kFields =
        engine::json::Fields(engine::json::Field{"ID", &SkinInfo::ID},
                             engine::json::Field{"IconName", &SkinInfo::IconName},
                             engine::json::Field{"TexturesName", &SkinInfo::TexturesName});
};

}  // namespace game
