// A plain shared instance made on first use and kept for the life of the process.
#pragma once

#include <memory>

namespace game {

template <class T>
class Singleton2 {
public:
    static T& Instance() {
        if (!s_instance) s_instance = std::make_unique<T>();
        return *s_instance;
    }

    // Tests start each case from a fresh instance; the game itself never calls this.
    static void ResetForTests() { s_instance = std::make_unique<T>(); }

protected:
    Singleton2() = default;

private:
    static inline std::unique_ptr<T> s_instance;
};

}  // namespace game
