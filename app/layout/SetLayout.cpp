#include "app/layout/SetLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"
#include "engine/ui/Slider.h"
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
    Label("Aim", box, Place::Centre({-140, top}, {400, 120}), N_("Body follows\nthe pointer"), 46,
          Ink(), engine::ui::TextAnchor::MiddleLeft);
    panel.aimToggle = &Switch(box, "aimToggle", top, panel.aimSwitchImage);
    panel.hintsBtn = &MakeButton("hintsBtn", box, Place::Centre({0, top - 165}, {620, 120}),
                                 "btn_blue", N_("Show hints again"), 48);
}

// A volume row: a caption, and a track the slider fills from the left with a knob on the value.
engine::ui::Slider& VolumeSlider(engine::Transform* parent, const char* name, const char* caption,
                                 float y) {
    Label(std::string(name) + "Label", parent, Place::Centre({-200, y}, {300, 80}), caption, 50,
          Ink(), engine::ui::TextAnchor::MiddleLeft);
    auto& track = Panel(name, parent, Place::Centre({170, y}, {400, 44}), "toggle_track",
                        Hex("#b9b4c9"), true);
    auto& fill =
        Panel("Fill", &track.GetTransform(), Place::Fill(), "toggle_track", Hex("#5bd16a"));
    auto& knob =
        Panel("Knob", &track.GetTransform(), Place::Centre({0, 0}, {76, 76}), "toggle_knob");
    auto& slider = track.GetGameObject().AddComponent<engine::ui::Slider>();
    slider.SetTargetGraphic(&track);
    slider.SetRange(0, 100);
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetHandleRect(knob.GetRectTransform());
    return slider;
}

// The music and effects volumes under the switches, and the slash over the sound icon
// that shows while the sound is off.
void MakeVolumeControls(game::SetPanel& panel, engine::Transform* box, engine::Transform* icon) {
    auto& slash = Panel("SoundOff", icon, Place::Centre({0, 0}, {124, 14}), "", Hex("#d9534f"));
    slash.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    panel.soundOffMark = &slash.GetGameObject();
    slash.GetGameObject().SetActive(false);
    panel.musicSlider = &VolumeSlider(box, "musicVolume", N_("Music"), 120);
    panel.effectsSlider = &VolumeSlider(box, "effectsVolume", N_("Effects"), 0);
}

// The language row: its caption, and a button that names the language in use and steps on.
void LanguageRow(engine::Transform* box, game::SetPanel& panel, float y) {
    Label("LanguageLabel", box, Place::Centre({-200, y}, {300, 80}), N_("Language"), 50, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    auto& button =
        MakeButton("languageBtn", box, Place::Centre({170, y}, {400, 110}), "btn_blue", "", 0);
    panel.languageBtn = &button;
    panel.languageText =
        &Label("Caption", &button.GetTransform(), Place::Fill(), "", 46, engine::Color::White());
}

}  // namespace

game::SetPanel& MakeSet(engine::Transform* canvas) {
    auto& root = PanelNode("SetPanel", canvas, false);
    auto& panel = root.AddComponent<game::SetPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {860, 1340}), "panel");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 580}, {700, 110}), N_("Settings"), 76, Ink());
    Picture("VibrateIcon", b, Place::Centre({-300, 375}, {100, 100}), "Textures/UI/icon_vibrate",
            Ink());
    Label("Vibration", b, Place::Centre({-90, 375}, {300, 80}), N_("Vibration"), 54, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    panel.toggle = &Switch(b, "toggle", 375, panel.switchImage);
    auto& soundIcon = Picture("SoundIcon", b, Place::Centre({-300, 245}, {100, 100}),
                              "Textures/UI/icon_sound", Ink());
    Label("Sound", b, Place::Centre({-90, 245}, {300, 80}), N_("Sound"), 54, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    panel.soundToggle = &Switch(b, "soundToggle", 245, panel.soundSwitchImage);
    MakeVolumeControls(panel, b, &soundIcon.GetTransform());
    PlayRows(b, panel, -135);
    LanguageRow(b, panel, -440);
    panel.back = &MakeButton("back", b, Place::Centre({0, -575}, {420, 140}), "btn_green",
                             N_("Back"), 56, "icon_back");
    return panel;
}

}  // namespace app::layout
