// A dark veil over the board that fades in and out: the level change with reduced motion goes
// through it instead of panning the camera. It lies under the HUD and never takes a pointer.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace game {

class ScreenFade : public engine::Component {
public:
    // Each half of the fade; the veil stays dark for the rest of the time it is given.
    static constexpr float kHalfSeconds = 0.3f;

    engine::Ref<engine::ui::Image> veil;

    // The fade of the scene (nullptr when none was laid out).
    static ScreenFade* Current();

    // Darkens, runs `atDark` once the veil hides the board, and clears again so that the whole
    // fade lasts `seconds` (at least two halves).
    void Through(float seconds, std::function<void()> atDark);
    float Alpha() const;

    void Awake() override;

private:
    void SetAlpha(float alpha);
    static inline engine::Ref<ScreenFade> m_current;
};

}  // namespace game
