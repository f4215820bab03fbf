/*
 * Holds a prize's kind and amount, with the table that ties its JSON keys to the members.
 */
#pragma once

#include "engine/json/Field.h"
#include "game/data/AwardType.h"

namespace game {

// One prize segment of the lucky dial.
struct DialInfo {
    int ID = 0;
    // The member hides the enum's name inside the struct, hence the `game::` qualifier.
    game::AwardType AwardType = game::AwardType::Gold;
    int Num = 0;

    static constexpr auto kFields =
        engine::json::Fields(engine::json::Field{"ID", &DialInfo::ID},
                             engine::json::Field{"AwardType", &DialInfo::AwardType},
                             engine::json::Field{"Num", &DialInfo::Num});
};

}  // namespace game
