/*
 * Fades an image's alpha up to 1 and back to 0, running a callback in between. Through builds this
 * as one sequence whose tweens read and write the image by way of Alpha and SetAlpha; Awake
 * records the instance that Current returns.
 */
#include "game/ui/ScreenFade.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace game {

ScreenFade* ScreenFade::Current() {
    return m_current.Get();
}

void ScreenFade::Awake() {
    m_current = this;
    SetAlpha(Alpha());
}

float ScreenFade::Alpha() const {
    const engine::ui::Image* image = veil.Get();
    return image ? image->GetColor().a : 0.0f;
}

void ScreenFade::SetAlpha(float alpha) {
    engine::ui::Image* image = veil.Get();
    if (!image) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
    // Clear, it is no quad to draw at all.
    image->SetEnabled(alpha > 0.0f);
}

void ScreenFade::Through(float seconds, std::function<void()> atDark) {
    // Ends a fade still in progress, so that two never drive the same alpha.
    engine::Tweens::Kill(this);
    // For 1 second this leaves 0.4 dark; below 0.6 it stays at 0.
    const float hold = std::max(seconds - 2.0f * kHalfSeconds, 0.0f);
    auto fadeTo = [this](float end) -> engine::Tween& {
        return engine::Tweens::To<float>([this] { return Alpha(); },
                                         [this](float a) { SetAlpha(a); }, end, kHalfSeconds, this);
    };
    engine::Sequence& s = engine::Tweens::CreateSequence();
    s.Append(fadeTo(1.0f));
    s.AppendCallback(std::move(atDark));
    s.AppendInterval(hold);
    s.Append(fadeTo(0.0f));
    s.SetTarget(this);
}

}  // namespace game
