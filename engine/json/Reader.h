#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/Traits.h"

namespace engine::json {

namespace detail {

// Where the reader is inside the document ("cubes[2].level"), kept for the error message.
class Path {
public:
    std::size_t Size() const { return text_.size(); }
    void Truncate(std::size_t size) { text_.resize(size); }
    void AddKey(const char* name);
    void AddIndex(std::size_t index);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Sets `error` to "<path>: expected <what>, got <kind of value>" and returns false.
bool Mismatch(const nlohmann::json& value, const Path& path, const char* expected,
              std::string& error);

// Reads a JSON integer that fits in [min, max]; anything else (a fraction, a string, null,
// a number out of range) is an error rather than a silent conversion.
bool ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max, std::int64_t& out,
                 const Path& path, std::string& error);

bool ReadFloat(const nlohmann::json& value, float& out, const Path& path, std::string& error);
bool ReadDouble(const nlohmann::json& value, double& out, const Path& path, std::string& error);

// Parses `text`; nlohmann reports failures as exceptions, which end here.
bool Parse(std::string_view text, nlohmann::json& document, std::string& error);

template <class T>
bool ReadValue(const nlohmann::json& value, T& out, Path& path, std::string& error);

// Fields missing from the object keep the value `out` already had; unknown keys are ignored so
// older builds can read files written by newer ones.
template <class T>
bool ReadRecord(const nlohmann::json& value, T& out, Path& path, std::string& error) {
    if (!value.is_object()) return Mismatch(value, path, "an object", error);
    return std::apply(
        [&](const auto&... field) {
            const auto readField = [&](const auto& f) {
                const auto found = value.find(f.name);
                if (found == value.end()) return true;
                const std::size_t mark = path.Size();
                path.AddKey(f.name);
                const bool ok = ReadValue(*found, out.*(f.member), path, error);
                path.Truncate(mark);
                return ok;
            };
            return (readField(field) && ...);
        },
        T::kFields);
}

template <class T>
bool ReadValue(const nlohmann::json& value, T& out, Path& path, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return Mismatch(value, path, "true or false", error);
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        // `typename` is optional here since C++20; clang 14 still needs it.
        using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                    std::type_identity<T>>::type;
        static_assert(std::cmp_less_equal(std::numeric_limits<Integer>::max(),
                                          std::numeric_limits<std::int64_t>::max()),
                      "enum values must fit in a 64-bit signed integer");
        std::int64_t number = 0;
        if (!ReadInteger(value, std::numeric_limits<Integer>::min(),
                         std::numeric_limits<Integer>::max(), number, path, error)) {
            return false;
        }
        out = static_cast<T>(static_cast<Integer>(number));
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(value, out, path, error);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(value, out, path, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A plain string has no "nothing"; null reads as the empty text.
        if (value.is_null()) {
            out.clear();
            return true;
        }
        if (!value.is_string()) return Mismatch(value, path, "a string", error);
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return ReadValue(value, *out, path, error);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return Mismatch(value, path, "an array", error);
        T elements;
        elements.reserve(value.size());
        std::size_t index = 0;
        for (const auto& item : value) {
            typename T::value_type element{};
            const std::size_t mark = path.Size();
            path.AddIndex(index++);
            const bool ok = ReadValue(item, element, path, error);
            path.Truncate(mark);
            if (!ok) return false;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (kIsRecord<T>) {
        return ReadRecord(value, out, path, error);
    } else {
        static_assert(kUnsupported<T>, "this member type cannot be read from a JSON record");
        return false;
    }
}

// Parses `text` and reads its top level into a fresh copy of `out`, so that a failure halfway
// through leaves the caller's value as it was.
template <class T>
bool ReadDocument(std::string_view text, T& out, std::string* error) {
    std::string reason;
    try {
        nlohmann::json document;
        Path path;
        T result = out;
        if (Parse(text, document, reason) && ReadValue(document, result, path, reason)) {
            out = std::move(result);
            return true;
        }
    } catch (const std::exception& e) {
        // Only allocation failures can get here; they still end as an ordinary error.
        reason = e.what();
    }
    if (error != nullptr) *error = std::move(reason);
    return false;
}

}  // namespace detail

// Reads a JSON object into `out`. Keys missing from the text keep what `out` held (its
// defaults); on failure `out` is left untouched and `*error` gets a one-line reason.
template <class T>
requires kIsRecord<T>
bool Read(std::string_view text, T& out, std::string* error = nullptr) {
    return detail::ReadDocument(text, out, error);
}

// Reads a top-level JSON array of records, in order; each element starts from T's defaults.
template <class T>
requires kIsRecord<T>
bool ReadArray(std::string_view text, std::vector<T>& out, std::string* error = nullptr) {
    return detail::ReadDocument(text, out, error);
}

}  // namespace engine::json
