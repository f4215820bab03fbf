// A tween of one of a transform's vectors: world position, local position or local scale.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TransformChannel { Position, LocalPosition, LocalScale };

class TransformTween final : public Tween {
public:
    // Targets the transform: the tween dies with it.
    TransformTween(Transform& transform, TransformChannel channel, Vector3 end, float duration);

    Vector3 StartValue() const { return m_start; }
    Vector3 EndValue() const { return m_end; }

private:
    void Startup() override;
    void Render(double elapsed) override;
    Vector3 Read(const Transform& transform) const;
    void Write(Transform& transform, Vector3 value) const;

    Ref<Transform> m_transform;
    TransformChannel m_channel;
    Vector3 m_start;
    Vector3 m_end;
};

}  // namespace engine
