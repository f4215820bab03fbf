/*
 * Builds the panel that announces granted props: two pictures with a count under each, and one
 * button. The texts and the button are handed to the AwardPanel component through its fields.
 */
#include "app/layout/AwardLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"

namespace app::layout {

game::AwardPanel& MakeAward(engine::Transform* canvas) {
    auto& root = PanelNode("AwardPanel", canvas, false);
    auto& panel = root.AddComponent<game::AwardPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {820, 620}), "panel");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 200}, {700, 100}), N_("You got"), 64, Ink());
    Picture("Smoke", b, Place::Centre({-170, 40}, {170, 170}), "Textures/ShuffleBallIcon");
    Picture("Heavy", b, Place::Centre({170, 40}, {170, 170}), "Textures/JokerBallIcon");
    // The counts share their pictures' x, -170 and 170. smokeBallText belongs under
    // ShuffleBallIcon and shuffleBallText under JokerBallIcon, so go by position rather than by
    // name when changing one.
    panel.smokeBallText =
        &Label("smokeBallText", b, Place::Centre({-170, -80}, {200, 70}), "X0", 52, Ink());
    panel.shuffleBallText =
        &Label("shuffleBallText", b, Place::Centre({170, -80}, {200, 70}), "X0", 52, Ink());
    panel.sure =
        &MakeButton("sure", b, Place::Centre({0, -210}, {340, 130}), "btn_green", N_("OK"), 56);
    return panel;
}

}  // namespace app::layout
