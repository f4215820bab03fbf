/*
 * Builds the home screen: logo, gold counter, four mode buttons with their best scores, the daily
 * button and two mode pictures. MakeHome creates the controls and stores the ones the panel works
 * with in HomePanel's fields, with the score and gold texts starting at zero. Siblings are drawn
 * in the order they are made, so the backdrop has to come first.
 */
#include "app/layout/HomeLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"

namespace app::layout {
namespace {

// The player's gold in the top right-hand corner, as on the HUD.
void GoldCounter(engine::Transform* t, game::HomePanel& panel) {
    auto& box = Panel("GoldCounter", t, Place::At({1, 1}, {-170, -75}, {280, 100}), "panel",
                      engine::Color{1, 1, 1, 0.85f});
    Picture("Icon", &box.GetTransform(), Place::At({0, 0.5f}, {60, 0}, {90, 90}), "Textures/coin");
    // The label stretches with the box but is 110 narrower and shifted 40 to the right, which
    // leaves the left end to the coin: 170 units in the 280-wide box.
    panel.goldText =
        &Label("goldText", &box.GetTransform(),
               Place{{0, 0}, {1, 1}, {40, 0}, {-110, 0}, {0.5f, 0.5f}}, "0", 56, Ink());
}

}  // namespace

game::HomePanel& MakeHome(engine::Transform* canvas) {
    auto& root = PanelNode("HomePanel", canvas, true);
    auto& panel = root.AddComponent<game::HomePanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Backdrop", t, Place::Fill(), "", Hex("#8fd3ff"), true);
    Picture("Logo", t, Place::Centre({0, 480}, {620, 292}), "Textures/UI/logo");
    Label("Tagline", t, Place::Centre({0, 298}, {900, 60}), N_("Drop. Match. Merge."), 44, Ink());
    GoldCounter(t, panel);
    struct Mode {
        const char* name;
        const char* caption;
        const char* art;
        const char* sprite;
    };
    const Mode modes[4] = {{"qiuBtn", N_("Balls"), "mode_ball", "btn_orange"},
                           {"cubeBtn", N_("Colour Cubes"), "mode_cube", "btn_blue"},
                           {"cubeSZBtn", N_("Number Cubes"), "mode_cubesz", "btn_green"},
                           {"classicBtn", N_("Classic 4x4"), "mode_classic", "btn_red"}};
    // Points at the panel's own fields in the order of modes, so the loop can fill them by index;
    // reorder both arrays together.
    engine::Ref<engine::ui::Button>* slots[4] = {&panel.qiuBtn, &panel.cubeBtn, &panel.cubeSZBtn,
                                                 &panel.classicBtn};
    // Each button with its mode's best score under it.
    for (int i = 0; i < 4; ++i) {
        // Gives 196, 6, -184 and -374. A button reaches 66 below its centre and its score label
        // runs from 69 to 119 below, 5 units short of the next button.
        const float y = 196.0f - 190.0f * static_cast<float>(i);
        *slots[i] = &MakeButton(modes[i].name, t, Place::Centre({0, y}, {720, 132}),
                                modes[i].sprite, modes[i].caption, 56, modes[i].art);
        panel.bestTexts[static_cast<std::size_t>(i)] =
            &Label(std::string(modes[i].name) + "Best", t, Place::Centre({0, y - 94}, {720, 50}),
                   game::HomePanel::BestText(0), 40, Ink());
    }
    // The daily board beside the mode picture: after the modes in the reading order, which the
    // keys' and the controller's focus walks.
    panel.dailyBtn = &MakeButton("dailyBtn", t, Place::Centre({300, -575}, {320, 120}),
                                 "btn_orange", N_("Daily"), 52);
    // Both pictures share one spot, so with both active the second covers the first.
    panel.qiuqiuIcon =
        &Picture("qiuqiuIcon", t, Place::Centre({0, -575}, {140, 140}), "Textures/UI/mode_ball");
    panel.paopaoIcon =
        &Picture("paopaoIcon", t, Place::Centre({0, -575}, {140, 140}), "Textures/UI/mode_cube");
    return panel;
}

}  // namespace app::layout
