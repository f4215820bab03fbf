#include "app/layout/StartLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/core/Resources.h"
#include "engine/core/Translation.h"
#include "engine/render/Sprite.h"
#include "game/ui/GamePanel.h"
#include "game/ui/OpenShade.h"

namespace app::layout {

game::StartPanel& MakeStart(engine::Transform* canvas) {
    // The HUD is built first, so its buttons can be opened in the shade.
    const auto* hud = engine::FindObjectOfType<game::GamePanel>();
    auto& root = PanelNode("StartPanel", canvas, false);
    auto& panel = root.AddComponent<game::StartPanel>();
    engine::Transform* t = &root.GetTransform();
    // The HUD's buttons show through the shade and stay pressable through it: a player can go
    // home, open the settings, restart or shop before pressing Play.
    auto& shadeGo = Node("Shade", t, Place::Fill());
    auto& shade = shadeGo.AddComponent<game::OpenShade>();
    if (const engine::Sprite* art =
            engine::Resources::Load<engine::Sprite>("Textures/UI/overlay")) {
        shade.SetSprite(art);
        shade.SetType(engine::ui::Image::Type::Sliced);
    }
    shade.SetColor(engine::Color{1, 1, 1, 0.6f});
    shade.SetRaycastTarget(true);
    if (hud)
        for (const engine::Ref<engine::ui::Button>* b :
             {&hud->homeBtn, &hud->classicHomeBtn, &hud->setBtn, &hud->startAgainBtn,
              &hud->shopBtn})
            if (engine::ui::Button* button = b->Get())
                shade.openings.emplace_back(&RectOf(button->GetGameObject()));
    Label("Title", t, Place::Centre({0, 420}, {900, 140}), N_("Ready?"), 110, Cream());
    panel.startBtn = &MakeButton("startBtn", t, Place::Centre({0, 150}, {640, 200}), "btn_green",
                                 N_("Play"), 84);
    panel.dailBtn = &MakeButton("dailBtn", t, Place::Centre({-205, -130}, {370, 170}), "btn_orange",
                                N_("Lucky Dial"), 40, "icon_dial");
    panel.time = &Label("time", t, Place::Centre({-205, -255}, {370, 60}), "", 46, Cream());
    panel.shopBtn = &MakeButton("shopBtn", t, Place::Centre({205, -130}, {370, 170}), "btn_blue",
                                N_("Shop"), 48, "icon_shop");
    return panel;
}

}  // namespace app::layout
