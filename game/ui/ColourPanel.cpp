#include "game/ui/ColourPanel.h"

#include "game/battle/BattleManager.h"
#include "game/battle/GameType.h"
#include "game/ui/PanelControls.h"

namespace game {

void ColourPanel::Start() {
    Bind(visionBtn, [this] { NextVision(); });
    Bind(back, [this] { Back(); });
    if (engine::ui::Toggle* t = symbolsToggle.Get())
        t->onValueChanged.AddListener([this](bool on) { SymbolsChanged(on); });
}

void ColourPanel::Show() {
    BasePanel::Show();
    UpdateUI();
}

void ColourPanel::UpdateUI() {
    const ColourVision vision = CubeLook::StoredVision();
    // A caption, so that it follows a change of language while the panel is open.
    if (engine::ui::Text* t = visionText.Get()) t->SetCaption(CubeLook::Caption(vision));
    m_showingStored = true;
    if (engine::ui::Toggle* t = symbolsToggle.Get()) t->SetIsOn(CubeLook::SymbolsOn());
    m_showingStored = false;
    // The strip shows the Colour Cubes' colours whichever mode is behind the panel.
    BattleManager& battle = BattleManager::Instance();
    for (int i = 0; i < CubeLook::kPaletteSize; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (engine::ui::Image* s = swatches[slot].Get())
            s->SetColor(battle.GetColor(i + 1, GameType::Cube));
        SetActive(symbols[slot], CubeLook::SymbolsOn());
    }
}

void ColourPanel::NextVision() {
    CubeLook::StoreVision(CubeLook::Next(CubeLook::StoredVision()));
    BattleManager::Instance().RedressCubes();
    UpdateUI();
}

void ColourPanel::SymbolsChanged(bool on) {
    if (engine::ui::Image* knob = symbolsSwitchImage.Get()) {
        // The knob sits left while off, right while on.
        const engine::Vector3 p = knob->GetTransform().LocalPosition();
        knob->GetTransform().SetLocalPosition({on ? 55.0f : -55.0f, p.y, 0.0f});
    }
    if (m_showingStored) return;
    GameSounds::Play(Cue::ButtonPress);
    if (on != CubeLook::SymbolsOn()) CubeLook::StoreSymbols(on);
    BattleManager::Instance().RedressCubes();
    UpdateUI();
}

void ColourPanel::Back() {
    Close();
}

}  // namespace game
