#include "game/ui/SetPanel.h"

#include "engine/audio/Audio.h"
#include "engine/core/Settings.h"
#include "game/battle/BattleManager.h"
#include "game/data/GameData.h"
#include "game/ui/PanelControls.h"

namespace game {
namespace {

// The knob sits on one side for one value and on the other for the other: every change
// mirrors it about the track's middle.
void MirrorKnob(const engine::Ref<engine::ui::Image>& knob) {
    engine::ui::Image* image = knob.Get();
    if (!image) return;
    const engine::Vector3 p = image->GetTransform().LocalPosition();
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
    return engine::Settings::GetInt(kSoundKey, 1) != 0;
}

void SetPanel::ApplyStoredSound() {
    if (engine::Audio* audio = engine::Audio::Current()) audio->SetMuted(!IsSoundOn());
}

void SetPanel::Awake() {
    BasePanel::Awake();
    ApplyStoredSound();
}

void SetPanel::Start() {
    Bind(back, [this] { Back(); });
    Listen(toggle, [this](bool on) { Changed(on); });
    Listen(soundToggle, [this](bool on) { SoundChanged(on); });
    BindPlayControls();
}

void SetPanel::Show() {
    BasePanel::Show();
    UpdateUI();
}

void SetPanel::UpdateUI() {
    SetOn(toggle, GameData::Instance().PlayerInfo().IsShake);
    SetOn(soundToggle, IsSoundOn());
    UpdatePlayControls();
}

void SetPanel::Changed(bool isOpen) {
    GameData::Instance().SetVibrate(isOpen);
    MirrorKnob(switchImage);
}

void SetPanel::SoundChanged(bool isOn) {
    if (isOn != IsSoundOn()) engine::Settings::SetInt(kSoundKey, isOn ? 1 : 0);
    ApplyStoredSound();
    MirrorKnob(soundSwitchImage);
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
    Listen(aimToggle, [this](bool on) { AimChanged(on); });
}

void SetPanel::UpdatePlayControls() {
    SetOn(aimToggle, BattleManager::AimFollowsPointer());
    if (engine::ui::Button* b = hintsBtn.Get()) b->SetInteractable(FirstPlayHint::AnySeen());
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

}  // namespace game
