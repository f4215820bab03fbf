#include "engine/json/Reader.h"

#include <cmath>
#include <exception>

namespace engine::json::detail {

void Path::AddKey(const char* name) {
    if (!text_.empty()) text_ += '.';
    text_ += name;
}

void Path::AddIndex(std::size_t index) {
    text_ += '[';
    text_ += std::to_string(index);
    text_ += ']';
}

namespace {

// The JSON kind of a value, in the reader's own terms: a whole number and a number written with
// a fraction or exponent are different kinds to an int field.
const char* KindOf(const nlohmann::json& value) {
    if (value.is_number_float()) return "a floating-point number";
    if (value.is_number()) return "an integer";
    if (value.is_boolean()) return "true or false";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

}  // namespace

bool Mismatch(const nlohmann::json& value, const Path& path, const char* expected,
              std::string& error) {
    error = path.Text().empty() ? "top level" : path.Text();
    error += ": expected ";
    error += expected;
    error += ", got ";
    error += KindOf(value);
    return false;
}

namespace {

bool OutOfRange(const Path& path, const char* what, std::string& error) {
    error = path.Text().empty() ? "top level" : path.Text();
    error += ": number out of range for ";
    error += what;
    return false;
}

}  // namespace

bool ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max, std::int64_t& out,
                 const Path& path, std::string& error) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) return OutOfRange(path, "an integer", error);
        out = static_cast<std::int64_t>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max) return OutOfRange(path, "an integer", error);
        out = number;
        return true;
    }
    return Mismatch(value, path, "an integer", error);
}

bool ReadDouble(const nlohmann::json& value, double& out, const Path& path, std::string& error) {
    if (!value.is_number()) return Mismatch(value, path, "a number", error);
    out = value.get<double>();
    return true;
}

bool ReadFloat(const nlohmann::json& value, float& out, const Path& path, std::string& error) {
    double number = 0.0;
    if (!ReadDouble(value, number, path, error)) return false;
    // Narrowing a double beyond the float range is undefined, so such a value is refused. The
    // limit is halfway between FLT_MAX and the next power of two: anything below it still rounds
    // to FLT_MAX, so texts like 3.4028235e38 are accepted.
    constexpr double kLimit = 0x1.ffffffp+127;
    if (std::fabs(number) >= kLimit) return OutOfRange(path, "a float", error);
    out = static_cast<float>(number);
    return true;
}

bool Parse(std::string_view text, nlohmann::json& document, std::string& error) {
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        error = "invalid JSON: ";
        error += e.what();
        return false;
    }
}

}  // namespace engine::json::detail
