#include "app/layout/SetLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ColourPanel.h"

namespace app::layout {
namespace {

// The rows scroll between the title and the back button: the box has room for six of them and
// the panel holds more. Rows are placed as on an unscrolled box (y from its centre); the
// keyboard's and controller's selection scrolls the row it reaches into view.
constexpr float kRowsTop = 440.0f;
constexpr float kRowsBottom = -375.0f;
constexpr float kLastRowBottom = -945.0f;

// A row's place in the rows' content from its place on an unscrolled box.
float RowY(float boxY) {
    return boxY - kRowsTop + (kRowsTop - kLastRowBottom) * 0.5f;
}

// A switch: a grey track, a green one shown while on, and a knob the panel moves. It starts off
// with the knob on the left.
engine::ui::Toggle& Switch(engine::Transform* parent, const char* name, float y,
                           engine::Ref<engine::ui::Image>& knob) {
    auto& track = Panel(name, parent, Place::Centre({200, y}, {220, 110}), "toggle_track",
                        Hex("#b9b4c9"), true);
    auto& on = Panel("On", &track.GetTransform(), Place::Fill(), "toggle_track", Hex("#5bd16a"));
    // The toggle sits on the track's own object and shows the green panel as its check graphic.
    // The knob is not given to it, so a change of state does not move the knob by itself.
    auto& toggle = track.GetGameObject().AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&track);
    toggle.SetCheckGraphic(&on);
    toggle.SetIsOnWithoutNotify(false);
    // The knob's left edge is at -55 - 48 = -103, 7 units inside the track's edge at -110. The
    // mirrored place on the right is x = 55.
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
    panel.musicSlider = &VolumeSlider(box, "musicVolume", N_("Music"), RowY(120));
    panel.effectsSlider = &VolumeSlider(box, "effectsVolume", N_("Effects"), RowY(0));
}

engine::Transform* MakeRows(game::SetPanel& panel, engine::Transform* box) {
    auto& view =
        Node("Rows", box,
             Place::Centre({0, (kRowsTop + kRowsBottom) * 0.5f}, {860, kRowsTop - kRowsBottom}));
    // Clear but hit: a drag may start between the rows.
    Picture(view, "", engine::Color{1, 1, 1, 0}, true);
    view.AddComponent<engine::ui::RectMask2D>();
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    const float height = kRowsTop - kLastRowBottom;
    auto& content = Node("Content", &view.GetTransform(),
                         Place{{0.5f, 1}, {0.5f, 1}, {0, 0}, {860, height}, {0.5f, 1}});
    scroll.SetContent(&RectOf(content));
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    scroll.SetFollowsSelection(true);
    panel.rows = &scroll;
    // Drawn over the rows' edges, on the box; hidden by the panel while that end is in view.
    panel.moreAbove =
        &Label("MoreAbove", box, Place::Centre({0, kRowsTop + 10}, {60, 36}), "\u25B2", 26, Ink())
             .GetGameObject();
    panel.moreBelow =
        &Label("MoreBelow", box, Place::Centre({0, kRowsBottom - 2}, {60, 36}), "\u25BC", 26, Ink())
             .GetGameObject();
    return &content.GetTransform();
}

// The sound rows: the switches of vibration and sound, and the two volumes.
void SoundRows(game::SetPanel& panel, engine::Transform* rows) {
    Picture("VibrateIcon", rows, Place::Centre({-300, RowY(375)}, {100, 100}),
            "Textures/UI/icon_vibrate", Ink());
    Label("Vibration", rows, Place::Centre({-90, RowY(375)}, {300, 80}), N_("Vibration"), 54, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    panel.toggle = &Switch(rows, "toggle", RowY(375), panel.switchImage);
    auto& soundIcon = Picture("SoundIcon", rows, Place::Centre({-300, RowY(245)}, {100, 100}),
                              "Textures/UI/icon_sound", Ink());
    Label("Sound", rows, Place::Centre({-90, RowY(245)}, {300, 80}), N_("Sound"), 54, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    panel.soundToggle = &Switch(rows, "soundToggle", RowY(245), panel.soundSwitchImage);
    MakeVolumeControls(panel, rows, &soundIcon.GetTransform());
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

// The button to the Colour Cubes settings: the colour vision and the symbols have a panel of
// their own, over this one.
void ColourRow(game::SetPanel& panel, engine::Transform* rows) {
    panel.colourBtn = &MakeButton("colourBtn", rows, Place::Centre({0, RowY(-595)}, {620, 110}),
                                  "btn_blue", N_("Colour Cubes..."), 48);
}

// The rows of comfort, last: the size of text and controls, and less motion.
void ComfortRows(game::SetPanel& panel, engine::Transform* rows) {
    Label("UiScaleLabel", rows, Place::Centre({-250, RowY(-735)}, {260, 80}), N_("UI scale"), 50,
          Ink(), engine::ui::TextAnchor::MiddleLeft);
    // Wide enough for "200 % (window too small)" on one line.
    panel.scaleBtn = &MakeButton("scaleBtn", rows, Place::Centre({165, RowY(-735)}, {520, 110}),
                                 "btn_blue", "100 %", 34);
    panel.scaleValue = panel.scaleBtn->GetGameObject().GetComponentInChildren<engine::ui::Text>();
    Label("MotionLabel", rows, Place::Centre({-140, RowY(-875)}, {400, 120}), N_("Reduced motion"),
          50, Ink(), engine::ui::TextAnchor::MiddleLeft);
    panel.motionToggle = &Switch(rows, "motionToggle", RowY(-875), panel.motionSwitchImage);
}

}  // namespace

game::SetPanel& MakeSet(engine::Transform* canvas) {
    auto& root = PanelNode("SetPanel", canvas, false);
    auto& panel = root.AddComponent<game::SetPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {860, 1200}), "panel");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 510}, {700, 110}), N_("Settings"), 76, Ink());
    engine::Transform* rows = MakeRows(panel, b);
    SoundRows(panel, rows);
    PlayRows(rows, panel, RowY(-135));
    LanguageRow(rows, panel, RowY(-455));
    ColourRow(panel, rows);
    ComfortRows(panel, rows);
    panel.back = &MakeButton("back", b, Place::Centre({0, -460}, {420, 140}), "btn_green",
                             N_("Back"), 56, "icon_back");
    return panel;
}

// ---- The Colour Cubes settings, over the settings panel ----------------------------------------

namespace {

// The first ten levels side by side: each level's colour, and its symbol over it.
void LevelStrip(game::ColourPanel& panel, engine::Transform* box, float y) {
    constexpr float kSide = 70.0f, kGap = 8.0f;
    const int count = game::CubeLook::kPaletteSize;
    for (int i = 0; i < count; ++i) {
        const float x =
            (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * (kSide + kGap);
        const auto slot = static_cast<std::size_t>(i);
        auto& swatch =
            Panel("Level" + std::to_string(i + 1), box, Place::Centre({x, y}, {kSide, kSide}), "");
        panel.swatches[slot] = &swatch;
        panel.symbols[slot] = &Picture("Symbol", &swatch.GetTransform(), Place::Fill(),
                                       game::CubeLook::SymbolTextureName(i + 1));
    }
}

}  // namespace

game::ColourPanel& MakeColour(engine::Transform* canvas) {
    auto& root = PanelNode("ColourPanel", canvas, false);
    auto& panel = root.AddComponent<game::ColourPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {860, 900}), "panel");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 340}, {700, 110}), N_("Colour Cubes"), 72, Ink());
    Label("Vision", b, Place::Centre({-210, 200}, {360, 80}), N_("Colour vision"), 50, Ink(),
          engine::ui::TextAnchor::MiddleLeft);
    auto& vision = MakeButton("visionBtn", b, Place::Centre({190, 200}, {380, 110}), "btn_blue",
                              N_("Normal"), 46);
    panel.visionBtn = &vision;
    panel.visionText = vision.GetGameObject().GetComponentInChildren<engine::ui::Text>();
    LevelStrip(panel, b, 60);
    Label("Symbols", b, Place::Centre({-140, -90}, {400, 120}), N_("Symbols on\nColour Cubes"), 46,
          Ink(), engine::ui::TextAnchor::MiddleLeft);
    panel.symbolsToggle = &Switch(b, "symbolsToggle", -90, panel.symbolsSwitchImage);
    panel.back = &MakeButton("back", b, Place::Centre({0, -310}, {420, 130}), "btn_green",
                             N_("Back"), 56, "icon_back");
    return panel;
}

}  // namespace app::layout
