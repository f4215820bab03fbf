#pragma once

#include <optional>
#include <type_traits>
#include <vector>

namespace engine::json {

// A record is any type that lists its fields in a static `kFields` tuple.
template <class T>
    struct IsRecord : std::bool_constant < requires {
    T::kFields;
} > {};

template <class T>
inline constexpr bool kIsRecord = IsRecord<T>::value;

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Lets an `if constexpr` chain end in a static_assert that only fires for the type at fault.
template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace detail

}  // namespace engine::json
