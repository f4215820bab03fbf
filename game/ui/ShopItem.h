// One cell of the shop: a ball style or a scene skin, locked until owned, framed while selected.
#pragma once

#include <variant>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/BallInfo.h"
#include "game/data/SkinInfo.h"

namespace game {

class ShopItem : public engine::Component {
public:
    // The cell's record; which of the two it holds tells the kind of cell.
    using Info = std::variant<std::monostate, const BallInfo*, const SkinInfo*>;

    engine::Ref<engine::ui::Image> lockImage;
    engine::Ref<engine::ui::Image> pitchOn;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Button> btn;
    Info info;

    // Binds the button and switches it off: a cell cannot be pressed until it is unlocked.
    void Start() override;
    void UpdateUI();
    void Select();
    void UnSelect();
    void Lock();
    void UnLock();
    void SetData(Info record) { info = record; }
};

}  // namespace game
