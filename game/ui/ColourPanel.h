// Ours: the Colour Cubes settings, opened from the settings panel: the colour vision whose
// palette the cubes wear (pressing the button steps through normal, protanopia, deuteranopia and
// tritanopia), the switch of the level symbols on the cubes' faces, and a strip of the first ten
// levels as the cubes will show them. Every change is stored at once and dresses the cubes on
// the board again at once.
#pragma once

#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/CubeLook.h"
#include "game/ui/BasePanel.h"

namespace game {

class ColourPanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> visionBtn;
    engine::Ref<engine::ui::Text> visionText;
    engine::Ref<engine::ui::Toggle> symbolsToggle;
    engine::Ref<engine::ui::Image> symbolsSwitchImage;
    engine::Ref<engine::ui::Button> back;
    // The first ten levels: a swatch of each level's colour and its symbol over it.
    std::array<engine::Ref<engine::ui::Image>, CubeLook::kPaletteSize> swatches;
    std::array<engine::Ref<engine::ui::Image>, CubeLook::kPaletteSize> symbols;

    void Start() override;
    void Show() override;
    void UpdateUI();
    void NextVision();
    void SymbolsChanged(bool on);
    void Back();
    engine::ui::Button* BackButton() override { return back.Get(); }

private:
    bool m_showingStored = false;
};

}  // namespace game
