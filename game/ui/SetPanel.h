// The settings panel: the vibration switch, the sound switch (ours: it mutes every sound at
// once and is kept in the stored settings, not in the archive) and the back button that
// resumes play. The rows scroll, so the panel holds more of them than its box shows.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/BasePanel.h"
#include "game/ui/FirstPlayHint.h"

namespace game {

class SetPanel : public BasePanel {
public:
    // The stored setting of the sound switch: "1" on (the default), "0" off.
    static constexpr const char* kSoundKey = "Sound";

    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Button> back;
    engine::Ref<engine::ui::Image> switchImage;
    engine::Ref<engine::ui::Toggle> soundToggle;
    engine::Ref<engine::ui::Image> soundSwitchImage;
    // Ours: the button that brings the first-play hints back (usable once one was seen), the
    // switch of the aim that keeps the held body under the pointer, and the hint itself.
    engine::Ref<engine::ui::Button> hintsBtn;
    engine::Ref<engine::ui::Toggle> aimToggle;
    engine::Ref<engine::ui::Image> aimSwitchImage;
    engine::Ref<FirstPlayHint> hint;
    // Ours: the button that opens the Colour Cubes settings (colour vision, symbols).
    engine::Ref<engine::ui::Button> colourBtn;
    // Ours: the language row's button, which steps through System, English and 简体中文, and
    // the text on it that names the one in use.
    engine::Ref<engine::ui::Button> languageBtn;
    engine::Ref<engine::ui::Text> languageText;

    // Whether sound is on by the stored settings; applies it to the engine's audio.
    static bool IsSoundOn();
    static void ApplyStoredSound();

    // Ours: the music and effects volumes, 0 to 100, kept in the stored settings beside the
    // sound switch (which still mutes both), and the sound switch's "off" look on its icon.
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    static constexpr int kDefaultMusicVolume = 60;
    static constexpr int kDefaultEffectsVolume = 100;
    engine::Ref<engine::ui::Slider> musicSlider;
    engine::Ref<engine::ui::Slider> effectsSlider;
    engine::Ref<engine::GameObject> soundOffMark;
    static int MusicVolume();
    static int EffectsVolume();
    void MusicVolumeChanged(int volume);
    void EffectsVolumeChanged(int volume);

    // Ours: the rows of comfort at the end of the list (the UI scale, a button that steps
    // through the scales and shows the chosen one, and the reduced-motion switch), and the
    // scroll view that holds every row.
    engine::Ref<engine::ui::Button> scaleBtn;
    engine::Ref<engine::ui::Text> scaleValue;
    engine::Ref<engine::ui::Toggle> motionToggle;
    engine::Ref<engine::ui::Image> motionSwitchImage;
    engine::Ref<engine::ui::ScrollRect> rows;
    // Arrows at the list's top and bottom edges, shown while rows lie hidden beyond them: a
    // player who sees six rows must know there are more.
    engine::Ref<engine::GameObject> moreAbove;
    engine::Ref<engine::GameObject> moreBelow;
    void NextScale();
    void MotionChanged(bool reduced);

    void Awake() override;
    void Start() override;
    // Keeps the scale's caption true: the window can make less of it apply at any time.
    void Update() override;
    void Show() override;
    void UpdateUI();
    void Changed(bool isOpen);
    void SoundChanged(bool isOn);
    void Back();
    // Every mode shows its hint again in its next game, the game behind the panel at once.
    void ShowHintsAgain();
    void AimChanged(bool followsPointer);
    // The next language, stored and in use at once: every caption follows.
    void NextLanguage();
    engine::ui::Button* BackButton() override { return back.Get(); }

private:
    void BindPlayControls();
    void BindComfortControls();
    void UpdateComfortControls();
    void UpdatePlayControls();
    void ShowScrollCues();
    void StartVolumes();
    void ShowVolumes();
    void Flipped();
    bool m_showingStored = false;
    // Real time of the last click that let the player hear the effects volume (-1: none yet).
    float m_lastPreview = -1.0f;
};

}  // namespace game
