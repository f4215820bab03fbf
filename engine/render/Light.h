// The sun: a directional light shining along +z of its transform. The renderer lights the scene
// with the first enabled one (or a default sun from the upper left when there is none).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light final : public Component {
public:
    ~Light() override;

    Color color = Color::White();
    float intensity = 1.0f;

    // The first enabled light, or null.
    static Light* Main();
    // The direction the light travels, in world space (unit length).
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
