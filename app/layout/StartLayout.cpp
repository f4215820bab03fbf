/*
 * Builds the start overlay under a given canvas: a shade, a title, three buttons and a time label.
 * The panel component gets pointers to the buttons and the time label, while the shade and title
 * stay fixed decoration.
 */
#include "app/layout/StartLayout.h"

#include "app/layout/UiFactory.h"

namespace app::layout {

game::StartPanel& MakeStart(engine::Transform* canvas) {
    auto& root = PanelNode("StartPanel", canvas, false);
    auto& panel = root.AddComponent<game::StartPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 0.6f}, true);
    Label("Title", t, Place::Centre({0, 420}, {900, 140}), "Ready?", 110, Cream());
    panel.startBtn =
        &MakeButton("startBtn", t, Place::Centre({0, 150}, {640, 200}), "btn_green", "Play", 84);
    panel.dailBtn = &MakeButton("dailBtn", t, Place::Centre({-205, -130}, {370, 170}), "btn_orange",
                                "Lucky Dial", 40, "icon_dial");
    // Starts empty, as its text comes at run time. It spans y -285 to -225, 10 below the dial
    // button's lower edge at -215.
    panel.time = &Label("time", t, Place::Centre({-205, -255}, {370, 60}), "", 46, Cream());
    panel.shopBtn = &MakeButton("shopBtn", t, Place::Centre({205, -130}, {370, 170}), "btn_blue",
                                "Shop", 48, "icon_shop");
    return panel;
}

}  // namespace app::layout
