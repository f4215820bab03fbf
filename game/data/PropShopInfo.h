#pragma once

#include <optional>
#include <string>

#include "engine/json/Field.h"

namespace game {

// A pack of props: how many smoke balls and heavy balls it grants, with its shown name and price.
struct PropShopInfo {
    int ID = 0;
    std::optional<std::string> Name;
    int SmokeBallCount = 0;
    int HeavyBallCount = 0;
    std::optional<std::string> Price;

    static constexpr auto kFields =
        engine::json::Fields(engine::json::Field{"ID", &PropShopInfo::ID},
                             engine::json::Field{"Name", &PropShopInfo::Name},
                             engine::json::Field{"SmokeBallCount", &PropShopInfo::SmokeBallCount},
                             engine::json::Field{"HeavyBallCount", &PropShopInfo::HeavyBallCount},
                             engine::json::Field{"Price", &PropShopInfo::Price});
};

}  // namespace game
