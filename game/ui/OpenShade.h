// A shade over the screen that takes pointer hits everywhere except over its openings: controls
// of another canvas (the HUD's buttons under an overlay) that stay pressable through it while
// they are shown. Everything else under the shade stays out of reach.
#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class OpenShade : public engine::ui::Image {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> openings;

    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::ui::EventCamera* eventCamera) override;
};

}  // namespace game
