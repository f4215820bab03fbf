// One entry point of the native library, bound lazily by its exact name:
//
//     static constinit EntryPoint<int32_t(const char*)> isReady{"Vexo_Ads_isAdReady"};
//     std::optional<int32_t> answer = isReady(name.c_str());   // empty: could not be bound
//
// The first call loads the library if needed and caches the address; a failure caches nothing,
// so the next call tries again. Calls of entry points without a result answer whether the entry
// point was called.
#pragma once

#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "game/sdk/VexoLibrary.h"

namespace vexo {

template <class Signature>
class EntryPoint;

template <class R, class... Args>
class EntryPoint<R(Args...)> {
public:
    using Function = R (*)(Args...);
    using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

    explicit constexpr EntryPoint(const char* name) : m_name(name) {}
    EntryPoint(const EntryPoint&) = delete;
    EntryPoint& operator=(const EntryPoint&) = delete;

    const char* Name() const { return m_name; }

    Result operator()(Args... args) {
        void* address = m_cache.load(std::memory_order_acquire);
        if (!address) {
            std::string error;
            address = VexoLibrary::Resolve(m_name, m_cache, error);
            if (!address) {
                VexoLibrary::SetLastError(std::move(error));
                return Result{};
            }
        }
        VexoLibrary::SetLastError({});
        Function function;
        static_assert(sizeof function == sizeof address);
        std::memcpy(&function, &address, sizeof function);  // dlsym's object pointer
        if constexpr (std::is_void_v<R>) {
            function(args...);
            return true;
        } else {
            return function(args...);
        }
    }

private:
    const char* m_name;
    std::atomic<void*> m_cache{nullptr};
};

// A string argument: a NUL-terminated copy that lives for the call.
class CString {
public:
    CString(std::string_view text) : m_text(text) {}         // NOLINT(google-explicit-constructor)
    operator const char*() const { return m_text.c_str(); }  // NOLINT

private:
    std::string m_text;
};

}  // namespace vexo
