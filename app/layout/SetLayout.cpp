#include "app/layout/SetLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/ui/Toggle.h"

namespace app::layout {
namespace {

// A switch: a grey track, a green one shown while on, and a knob the panel moves. It starts off
// with the knob on the left.
engine::ui::Toggle& Switch(engine::Transform* parent, const char* name, float y,
                           engine::Ref<engine::ui::Image>& knob) {
    auto& track = Panel(name, parent, Place::Centre({200, y}, {220, 110}), "toggle_track",
                        Hex("#b9b4c9"), true);
    auto& on = Panel("On", &track.GetTransform(), Place::Fill(), "toggle_track", Hex("#5bd16a"));
    auto& toggle = track.GetGameObject().AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&track);
    toggle.SetCheckGraphic(&on);
    toggle.SetIsOnWithoutNotify(false);
    knob = &Panel("Knob", &track.GetTransform(), Place::Centre({-55, 0}, {96, 96}), "toggle_knob");
    return toggle;
}

// The rows of play: the aim's switch and the button that brings the first-play hints back.
void PlayRows(engine::Transform* box, game::SetPanel& panel, float top) {
    Label("Aim", box, Place::Centre({-140, top}, {400, 120}), "Body follows\nthe pointer", 46,
          Ink(), engine::ui::TextAnchor::MiddleLeft);
    panel.aimToggle = &Switch(box, "aimToggle", top, panel.aimSwitchImage);
    panel.hintsBtn = &MakeButton("hintsBtn", box, Place::Centre({0, top - 165}, {620, 120}),
                                 "btn_blue", "Show hints again", 48);
}

}  // namespace

game::SetPanel& MakeSet(engine::Transform* canvas) {
    auto& root = PanelNode("SetPanel", canvas, false);
    auto& panel = root.AddComponent<game::SetPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {860, 1140}), "panel");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 460}, {700, 110}), "Settings", 76, Ink());
    Picture("VibrateIcon", b, Place::Centre({-300, 290}, {100, 100}), "Textures/UI/icon_vibrate",
            Ink());
    Label("Vibration", b, Place::Centre({-90, 290}, {300, 80}), "Vibration", 54, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    panel.toggle = &Switch(b, "toggle", 290, panel.switchImage);
    Picture("SoundIcon", b, Place::Centre({-300, 130}, {100, 100}), "Textures/UI/icon_sound",
            Ink());
    Label("Sound", b, Place::Centre({-90, 130}, {300, 80}), "Sound", 54, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    panel.soundToggle = &Switch(b, "soundToggle", 130, panel.soundSwitchImage);
    PlayRows(b, panel, -30);
    panel.back = &MakeButton("back", b, Place::Centre({0, -430}, {420, 140}), "btn_green", "Back",
                             56, "icon_back");
    return panel;
}

}  // namespace app::layout
