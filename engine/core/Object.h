// Objects that the engine may destroy at any frame, and the handles that refer to them.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"

namespace engine {

class Object;

// Shared between an object and every handle to it; the object clears it when it dies.
struct LifeToken {
    Object* target = nullptr;
};

// Base of everything a handle can refer to. Owners hold objects by std::unique_ptr; the token
// lets handles notice when the object is destroyed (or its destruction has been requested).
class Object {
public:
    Object() : m_life(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { m_life->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return m_life; }
    // False once the object is destroyed or its destruction has been requested.
    bool IsAlive() const { return m_life->target != nullptr; }

protected:
    friend class World;
    // From here on every handle to this object reads as null, even though its memory lives
    // until the end of the frame.
    void MarkDead() { m_life->target = nullptr; }

private:
    std::shared_ptr<LifeToken> m_life;
};

// A handle that reads as null once its target is destroyed: no raw pointer may dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target)          // NOLINT(google-explicit-constructor)
        : m_life(target ? target->Life() : nullptr), m_ptr(target) {}
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(other.Get()) {}

    T* Get() const { return (m_life && m_life->target) ? m_ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        ENGINE_ASSERT(p != nullptr, "dereferencing an empty or destroyed handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_life.reset();
        m_ptr = nullptr;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<LifeToken> m_life;
    T* m_ptr = nullptr;
};

}  // namespace engine
