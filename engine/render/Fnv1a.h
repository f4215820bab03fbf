// FNV-1a over the bytes of plain values: a quick digest of what a picture is drawn from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/render/Texture.h"

namespace engine {

class Fnv1a {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_state ^= p[i];
            m_state *= 0x100000001b3ull;
        }
    }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    // A texture by identity and by the version of its pixels.
    void Add(const Texture* t) {
        Add(static_cast<const void*>(t));
        if (t) Add(t->Version());
    }
    std::uint64_t Value() const { return m_state; }

private:
    std::uint64_t m_state = 0xcbf29ce484222325ull;
};

}  // namespace engine
