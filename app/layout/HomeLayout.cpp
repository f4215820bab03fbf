/*
 * Builds the start screen, with its mode buttons made from a table, and hands the controls to the
 * panel. The table and the list of panel fields are walked together by index, so an entry added or
 * moved in one needs the same change in the other, along with the array sizes and the loop bound.
 */
#include "app/layout/HomeLayout.h"

#include "app/layout/UiFactory.h"

namespace app::layout {

game::HomePanel& MakeHome(engine::Transform* canvas) {
    auto& root = PanelNode("HomePanel", canvas, true);
    auto& panel = root.AddComponent<game::HomePanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Backdrop", t, Place::Fill(), "", Hex("#8fd3ff"), true);
    Picture("Logo", t, Place::Centre({0, 470}, {700, 330}), "Textures/UI/logo");
    Label("Tagline", t, Place::Centre({0, 280}, {900, 70}), "Drop. Match. Merge.", 48, Ink());
    // The name is given to the node, the caption is the text shown, sprite is the button's
    // background and art its icon.
    struct Mode {
        const char* name;
        const char* caption;
        const char* art;
        const char* sprite;
    };
    const Mode modes[4] = {{"qiuBtn", "Balls", "mode_ball", "btn_orange"},
                           {"cubeBtn", "Colour Cubes", "mode_cube", "btn_blue"},
                           {"cubeSZBtn", "Number Cubes", "mode_cubesz", "btn_green"},
                           {"classicBtn", "Classic 4x4", "mode_classic", "btn_red"}};
    engine::Ref<engine::ui::Button>* slots[4] = {&panel.qiuBtn, &panel.cubeBtn, &panel.cubeSZBtn,
                                                 &panel.classicBtn};
    // Button centres fall at 140, -25, -190 and -355; a step of 165 with 150-unit buttons leaves
    // 15 units between neighbours.
    for (int i = 0; i < 4; ++i) {
        *slots[i] =
            &MakeButton(modes[i].name, t,
                        Place::Centre({0, 140.0f - 165.0f * static_cast<float>(i)}, {720, 150}),
                        modes[i].sprite, modes[i].caption, 58, modes[i].art);
    }
    panel.qiuqiuIcon =
        &Picture("qiuqiuIcon", t, Place::Centre({0, -510}, {200, 200}), "Textures/UI/mode_ball");
    panel.paopaoIcon =
        &Picture("paopaoIcon", t, Place::Centre({0, -510}, {200, 200}), "Textures/UI/mode_cube");
    return panel;
}

}  // namespace app::layout
