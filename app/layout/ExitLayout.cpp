/*
 * Builds the leave-or-stay dialog over a full-screen shade and stores its two buttons in the
 * panel; no click handler is attached here.
 */
#include "app/layout/ExitLayout.h"

#include "app/layout/UiFactory.h"

namespace app::layout {

game::ExitPanel& MakeExit(engine::Transform* canvas) {
    auto& root = PanelNode("ExitPanel", canvas, false);
    auto& panel = root.AddComponent<game::ExitPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {820, 520}), "panel");
    Label("Question", &box.GetTransform(), Place::Centre({0, 110}, {700, 120}), "Leave the game?",
          68, Ink());
    // The buttons are centred 170 units either side of the middle and are 300 wide, which leaves a
    // 40-unit gap between them.
    panel.yes = &MakeButton("yes", &box.GetTransform(), Place::Centre({-170, -120}, {300, 140}),
                            "btn_red", "Leave", 52);
    panel.no = &MakeButton("no", &box.GetTransform(), Place::Centre({170, -120}, {300, 140}),
                           "btn_green", "Stay", 52);
    return panel;
}

}  // namespace app::layout
