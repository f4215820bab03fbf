#pragma once

#include <string>
#include <string_view>

namespace engine::json {

// Shortest text that reads back to the same double, with ".0" added to integral values so the
// number still looks like a floating-point one. Non-finite values are written as 0.0.
std::string WriteFloat(double value);
// The same, appended to `out`.
void AppendFloat(std::string& out, double value);

// Appends `utf8` as the inside of a JSON string (no surrounding quotes). The result is plain
// ASCII: anything outside space..tilde becomes a short escape or \uXXXX (upper-case hex, astral
// code points as a surrogate pair), and bytes that are not valid UTF-8 become \uFFFD.
void AppendEscaped(std::string& out, std::string_view utf8);

}  // namespace engine::json
