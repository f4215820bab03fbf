// A plain shared instance made on first use under a per-type lock (test, lock, test again).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

template <class T>
class ControlsBase {
public:
    static T& Instance() {
        if (T* t = s_instance.load(std::memory_order_acquire)) return *t;
        std::lock_guard lock(s_objLock);
        if (T* t = s_instance.load(std::memory_order_relaxed)) return *t;
        // If the constructor throws, the lock is released and no instance is stored.
        auto made = std::make_unique<T>();
        // The Util singletons run their Init override once, inside creation.
        if constexpr (requires { made->RunInitOnCreate(); }) made->RunInitOnCreate();
        T* raw = made.get();
        Owned().push_back(std::move(made));
        s_instance.store(raw, std::memory_order_release);
        return *raw;
    }

    // Forgets the instance without taking the lock; the next Instance makes a new one. The old
    // object is kept alive, since callers may still hold it.
    static void Depose() { s_instance.store(nullptr, std::memory_order_release); }

protected:
    ControlsBase() = default;

private:
    static std::vector<std::unique_ptr<T>>& Owned() {
        static std::vector<std::unique_ptr<T>> owned;
        return owned;
    }
    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::mutex s_objLock;
};

}  // namespace game
