// The look of the merge effect: a flash (child 0) and a ring tinted with the new level's colour
// (child 1) that grow and fade; the object goes back to the pool on its own (DestroyMe).
#pragma once

#include "engine/core/Engine.h"

namespace app::layout {

class MergeBurst : public engine::Component {
public:
    float duration = 0.45f;
    void OnEnable() override;
    void Update() override;

private:
    float m_age = 0.0f;
    bool m_measured = false;
    engine::Vector3 m_flashBase{1.0f};
    engine::Vector3 m_ringBase{1.0f};
};

}  // namespace app::layout
