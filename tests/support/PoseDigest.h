// A digest of where bodies are: FNV-1a over the bits of every position and rotation, so two
// runs compare bit for bit.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/Transform.h"

namespace testsupport {

class PoseDigest {
public:
    void Add(const engine::Transform& t) {
        const engine::Vector3 p = t.Position();
        const engine::Quaternion q = t.Rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            Mix(f);
    }
    std::uint64_t Value() const { return m_hash; }

private:
    void Mix(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            m_hash ^= (bits >> (8 * i)) & 0xFFu;
            m_hash *= 1099511628211ull;
        }
    }
    std::uint64_t m_hash = 1469598103934665603ull;
};

}  // namespace testsupport
