// A number that names one object for the renderer's caches. It is never reused, and a copy gets
// a fresh one: a cache keyed by it can never mistake a new texture for a freed one that happened
// to live at the same address.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class UniqueId {
public:
    UniqueId() : m_value(Next()) {}
    UniqueId(const UniqueId& /*other*/) : m_value(Next()) {}
    UniqueId& operator=(const UniqueId& /*other*/) { return *this; }

    std::uint64_t Value() const { return m_value; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }

    std::uint64_t m_value;
};

}  // namespace engine
