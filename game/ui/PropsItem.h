// One cell of the prop-pack panel: both prop pictures for a mixed pack, one for a pack of one
// kind, the amounts, the price and the name.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PropShopInfo.h"

namespace game {

class PropsItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> smokeBallImage;
    engine::Ref<engine::ui::Image> heavyBallImage;
    engine::Ref<engine::ui::Image> single;
    engine::Ref<engine::ui::Text> smokeBallCountText;
    engine::Ref<engine::ui::Text> heavyBallCountText;
    engine::Ref<engine::ui::Text> singleText;
    engine::Ref<engine::ui::Text> price;
    engine::Ref<engine::ui::Text> name;

    void UpdateUI(const PropShopInfo& info);
};

}  // namespace game
