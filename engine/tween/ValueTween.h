// A tween of any value reached through a getter and a setter: the general form behind
// Tweens::To, for colours of graphics, alpha of canvas groups and the like.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Interpolate.h"
#include "engine/tween/Tween.h"

namespace engine {

template <Tweenable T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_start(end),
          m_end(end) {}

    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

private:
    void Startup() override { m_start = m_getter(); }
    void Render(double elapsed) override {
        m_setter(AtEnd(elapsed) ? m_end : Interpolate(m_start, m_end, EasedProgress(elapsed)));
    }

    Getter m_getter;
    Setter m_setter;
    T m_start;
    T m_end;
};

}  // namespace engine
