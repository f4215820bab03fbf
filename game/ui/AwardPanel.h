// Announces the contents of a prop pack just granted; packs that arrive while it is on screen
// wait in a queue and are shown one after another.
#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PropShopInfo.h"
#include "game/ui/BasePanel.h"

namespace game {

class AwardPanel : public BasePanel {
public:
    engine::Ref<engine::ui::Text> shuffleBallText;
    engine::Ref<engine::ui::Text> smokeBallText;
    engine::Ref<engine::ui::Button> sure;
    std::vector<const PropShopInfo*> infoList;

    void Start() override;
    void ShowAward(const PropShopInfo* info);
    void Close() override;
    engine::ui::Button* BackButton() override { return sure.Get(); }
};

}  // namespace game
