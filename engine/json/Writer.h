/*
 * Builds JSON text by appending to a single string that Write or WriteArray creates and returns.
 * WriteValue picks the form for a type at compile time; WriteRecord walks T::kFields and hands
 * each member back to WriteValue, so nested records, vectors and optionals recurse. Text and
 * floating-point numbers go through Text.h, which keeps them ASCII and finite.
 */
#pragma once

#include <array>
#include <charconv>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Text.h"
#include "engine/json/Traits.h"

namespace engine::json {

namespace detail {

// Declared ahead because WriteRecord and WriteValue call each other; for a member such as an int,
// argument-dependent lookup would not find a later declaration.
template <class T>
void WriteValue(std::string& out, const T& value);

// An integer as std::to_string writes it, without a string of its own.
template <class I>
void AppendInteger(std::string& out, I value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

template <class T>
void WriteRecord(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            const auto writeField = [&](const auto& f) {
                if (!first) out += ',';
                first = false;
                out += '"';
                AppendEscaped(out, f.name);
                out += "\":";
                WriteValue(out, record.*(f.member));
            };
            (writeField(field), ...);
        },
        T::kFields);
    out += '}';
}

template <class T>
void WriteValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, int>) {
        AppendInteger(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        // A float is written with the digits of its widened double: 0.1f becomes
        // 0.10000000149011612.
        AppendFloat(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += '"';
        AppendEscaped(out, value);
        out += '"';
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            WriteValue(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            // Naming the element type turns a std::vector<bool> proxy into a bool instead of
            // deducing the proxy's type.
            WriteValue<typename T::value_type>(out, element);
        }
        out += ']';
    } else if constexpr (kIsRecord<T>) {
        WriteRecord(out, value);
    } else {
        static_assert(kUnsupported<T>, "this member type cannot be stored in a JSON record");
    }
}

}  // namespace detail

// Compact JSON of a record: keys in declared order, no whitespace, nothing (nullopt) as null.
template <class T>
requires kIsRecord<T> std::string Write(const T& record) {
    std::string out;
    detail::WriteRecord(out, record);
    return out;
}

// An empty vector gives "[]".
template <class T>
requires kIsRecord<T> std::string WriteArray(const std::vector<T>& records) {
    std::string out;
    detail::WriteValue(out, records);
    return out;
}

}  // namespace engine::json
