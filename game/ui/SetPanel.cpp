#include "game/ui/SetPanel.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/battle/BattleManager.h"
#include "game/battle/ReducedMotion.h"
#include "game/data/GameData.h"
#include "game/ui/ColourPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LanguageChoice.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiScale.h"

namespace game {
namespace {

// The knob sits on one side for one value and on the other for the other: every change
// mirrors it about the track's middle.
void MirrorKnob(const engine::Ref<engine::ui::Image>& knob) {
    engine::ui::Image* image = knob.Get();
    if (!image) return;
    const engine::Vector3 p = image->GetTransform().LocalPosition();
    // The flip is relative, not tied to the value: x = 30 becomes -30, and a second call undoes
    // it. It must therefore run exactly once for each real change of the toggle.
    image->GetTransform().SetLocalPosition({-p.x, p.y, 0.0f});
}

void Listen(const engine::Ref<engine::ui::Toggle>& toggle, std::function<void(bool)> handler) {
    if (engine::ui::Toggle* t = toggle.Get()) t->onValueChanged.AddListener(std::move(handler));
}

void SetOn(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
    if (engine::ui::Toggle* t = toggle.Get()) t->SetIsOn(on);
}

}  // namespace

bool SetPanel::IsSoundOn() {
    // With nothing stored yet, the default 1 means sound on.
    return engine::Settings::GetInt(kSoundKey, 1) != 0;
}

void SetPanel::ApplyStoredSound() {
    engine::Audio* audio = engine::Audio::Current();
    if (!audio) return;
    audio->SetMuted(!IsSoundOn());
    audio->SetMusicVolume(static_cast<float>(MusicVolume()) / 100.0f);
    audio->SetEffectsVolume(static_cast<float>(EffectsVolume()) / 100.0f);
}

// A stored value out of range (edited by hand) is read as the nearest one in it.
int SetPanel::MusicVolume() {
    return std::clamp(engine::Settings::GetInt(kMusicVolumeKey, kDefaultMusicVolume), 0, 100);
}

int SetPanel::EffectsVolume() {
    return std::clamp(engine::Settings::GetInt(kEffectsVolumeKey, kDefaultEffectsVolume), 0, 100);
}

void SetPanel::Awake() {
    BasePanel::Awake();
    ApplyStoredSound();
}

void SetPanel::Start() {
    Bind(back, [this] { Back(); });
    Listen(toggle, [this](bool on) { Changed(on); });
    Listen(soundToggle, [this](bool on) { SoundChanged(on); });
    StartVolumes();
    BindPlayControls();
    Bind(colourBtn, [] {
        if (ColourPanel* p = UIManager::Instance().ColourPanel.Get()) p->Show();
    });
    BindComfortControls();
}

void SetPanel::Show() {
    BasePanel::Show();
    UpdateUI();
}

void SetPanel::UpdateUI() {
    // The switches are set to what is stored, which is no press of the player's.
    m_showingStored = true;
    SetOn(toggle, GameData::Instance().PlayerInfo().IsShake);
    SetOn(soundToggle, IsSoundOn());
    UpdatePlayControls();
    UpdateComfortControls();
    m_showingStored = false;
    ShowVolumes();
    // Opened at the top of the list, with the first rows in view.
    if (engine::ui::ScrollRect* r = rows.Get()) r->SetVerticalNormalizedPosition(1.0f);
}

// A switch's flip is a press like a button's and sounds like one.
void SetPanel::Flipped() {
    if (!m_showingStored) GameSounds::Play(Cue::ButtonPress);
}

void SetPanel::Changed(bool isOpen) {
    Flipped();
    GameData::Instance().SetVibrate(isOpen);
    MirrorKnob(switchImage);
}

void SetPanel::SoundChanged(bool isOn) {
    // Heard on either flip: before the mute, and after the sound comes back.
    if (!isOn) Flipped();
    if (isOn != IsSoundOn()) engine::Settings::SetInt(kSoundKey, isOn ? 1 : 0);
    ApplyStoredSound();
    if (isOn) Flipped();
    MirrorKnob(soundSwitchImage);
    SetActive(soundOffMark, !isOn);
}

void SetPanel::StartVolumes() {
    if (engine::ui::Slider* s = musicSlider.Get())
        s->onValueChanged.AddListener([this](int v) { MusicVolumeChanged(v); });
    if (engine::ui::Slider* s = effectsSlider.Get())
        s->onValueChanged.AddListener([this](int v) { EffectsVolumeChanged(v); });
}

void SetPanel::ShowVolumes() {
    if (engine::ui::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(MusicVolume());
    if (engine::ui::Slider* s = effectsSlider.Get()) s->SetValueWithoutNotify(EffectsVolume());
    SetActive(soundOffMark, !IsSoundOn());
}

void SetPanel::MusicVolumeChanged(int volume) {
    engine::Settings::SetInt(kMusicVolumeKey, std::clamp(volume, 0, 100));
    ApplyStoredSound();
}

// A change is heard at its new loudness, so the player can set it by ear; a drag changes it
// every frame, and a click every frame would be a buzz, so a few a second at most.
void SetPanel::EffectsVolumeChanged(int volume) {
    constexpr float kPreviewSpacing = 0.12f;
    engine::Settings::SetInt(kEffectsVolumeKey, std::clamp(volume, 0, 100));
    ApplyStoredSound();
    const float now = engine::Time::RealTime();
    if (m_lastPreview >= 0.0f && now - m_lastPreview < kPreviewSpacing) return;
    m_lastPreview = now;
    GameSounds::Play(Cue::ButtonPress);
}

void SetPanel::Back() {
    Close();
    BattleManager& battle = BattleManager::Instance();
    battle.isPause = false;
    battle.TestPass();
}

// ---- The hints and the aim ------------------------------------------------------------------

void SetPanel::BindPlayControls() {
    Bind(hintsBtn, [this] { ShowHintsAgain(); });
    Bind(languageBtn, [this] { NextLanguage(); });
    Listen(aimToggle, [this](bool on) { AimChanged(on); });
}

void SetPanel::UpdatePlayControls() {
    SetOn(aimToggle, BattleManager::AimFollowsPointer());
    if (engine::ui::Button* b = hintsBtn.Get()) b->SetInteractable(FirstPlayHint::AnySeen());
    SetText(languageText, LanguageChoice::Caption(LanguageChoice::Stored()));
}

void SetPanel::NextLanguage() {
    LanguageChoice::Store(LanguageChoice::Next(LanguageChoice::Stored()));
    LanguageChoice::Apply();
    UpdatePlayControls();
    // Captions fetch their words again by themselves; the home screen's composed texts (the
    // best scores) are written anew.
    if (HomePanel* home = UIManager::Instance().HomePanel.Get(); home && home->IsShown())
        home->UpdateUI();
}

void SetPanel::ShowHintsAgain() {
    FirstPlayHint::ForgetSeen();
    if (FirstPlayHint* h = hint.Get()) h->ShowFor(BattleManager::Instance().gameType);
    UpdatePlayControls();
}

void SetPanel::AimChanged(bool followsPointer) {
    if (followsPointer != BattleManager::AimFollowsPointer())
        engine::Settings::SetInt(BattleManager::kAimFollowsKey, followsPointer ? 1 : 0);
    MirrorKnob(aimSwitchImage);
}

// ---- The UI scale and reduced motion --------------------------------------------------------

void SetPanel::BindComfortControls() {
    Bind(scaleBtn, [this] { NextScale(); });
    Listen(motionToggle, [this](bool on) { MotionChanged(on); });
}

void SetPanel::UpdateComfortControls() {
    SetOn(motionToggle, ReducedMotion::IsOn());
    if (engine::ui::Text* t = scaleValue.Get()) t->SetText(UiScale::Caption());
}

void SetPanel::Update() {
    ShowScrollCues();
    engine::ui::Text* t = scaleValue.Get();
    if (!t) return;
    const std::string caption = UiScale::Caption();
    if (t->GetText() != caption) t->SetText(caption);
}

void SetPanel::ShowScrollCues() {
    engine::ui::ScrollRect* list = rows.Get();
    if (!list) return;
    // 1 at the top of the content, 0 at its bottom; a list that fits reads as both ends.
    const float at = list->VerticalNormalizedPosition();
    // The list's padding past its first and last rows is no hidden row.
    constexpr float kEdge = 0.05f;
    if (engine::GameObject* up = moreAbove.Get()) {
        const bool show = at < 1.0f - kEdge;
        if (up->ActiveSelf() != show) up->SetActive(show);
    }
    if (engine::GameObject* down = moreBelow.Get()) {
        const bool show = at > kEdge;
        if (down->ActiveSelf() != show) down->SetActive(show);
    }
}

void SetPanel::NextScale() {
    UiScale::Choose(UiScale::NextChoice(UiScale::Chosen()));
    if (engine::ui::Text* t = scaleValue.Get()) t->SetText(UiScale::Caption());
}

void SetPanel::MotionChanged(bool reduced) {
    Flipped();
    ReducedMotion::Set(reduced);
    MirrorKnob(motionSwitchImage);
}

}  // namespace game
