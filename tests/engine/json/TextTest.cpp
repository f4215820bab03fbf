/*
 * Pins down the text produced for single JSON values: numbers from WriteFloat and string contents
 * from AppendEscaped. Both are tested from tables that pair an input with its exact output.
 * Numbers come out as the shortest digits that give the same double back, and strings come out as
 * plain ASCII, whatever bytes went in.
 */
#include "engine/json/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine::json {
namespace {

struct FloatCase {
    double value;
    const char* text;
};

class WriteFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(WriteFloatTest, WritesShortestTextThatReadsBack) {
    EXPECT_EQ(WriteFloat(GetParam().value), GetParam().text);
}

// JSON has no notation for NaN or infinity; the table expects "0.0" for them.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Float cases are widened to double first, as a float field is, so their extra digits show.
// Plain notation wins whenever it is no longer than the exponent form, as for 1e20f.
INSTANTIATE_TEST_SUITE_P(
    Numbers, WriteFloatTest,
    testing::Values(FloatCase{2.2f, "2.200000047683716"}, FloatCase{1.0f, "1.0"},
                    FloatCase{-3.0f, "-3.0"}, FloatCase{0.5f, "0.5"},
                    FloatCase{0.1f, "0.10000000149011612"}, FloatCase{100.0f, "100.0"},
                    FloatCase{16777216.0f, "16777216.0"},
                    FloatCase{1e20f, "100000002004087734272.0"}, FloatCase{-0.0f, "-0.0"},
                    FloatCase{std::numeric_limits<float>::denorm_min(), "1.401298464324817e-45"},
                    FloatCase{0.1, "0.1"}, FloatCase{1e21, "1e+21"},
                    FloatCase{1.5e-7f, "1.500000053056283e-07"}, FloatCase{kNaN, "0.0"},
                    FloatCase{kInf, "0.0"}, FloatCase{-kInf, "0.0"}));

// The input is a std::string so that it can contain a zero byte.
struct EscapeCase {
    std::string input;
    std::string escaped;
};

class AppendEscapedTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(AppendEscapedTest, WritesPlainAscii) {
    // Starts with a character already in place, to show that escaping appends and does not
    // overwrite.
    std::string out = "<";
    AppendEscaped(out, GetParam().input);
    EXPECT_EQ(out, "<" + GetParam().escaped);
}

// Characters above U+FFFF become two escapes. For F0 9F 98 80, which is U+1F600, subtracting
// 0x10000 leaves 0xF600; its upper bits, 0x3D, give D83D and its low ten bits, 0x200, give DE00.
INSTANTIATE_TEST_SUITE_P(
    Strings, AppendEscapedTest,
    testing::Values(
        EscapeCase{" az~/", " az~/"}, EscapeCase{"say \"hi\"", R"(say \"hi\")"},
        EscapeCase{"a\\b", R"(a\\b)"}, EscapeCase{"\b\f\n\r\t", R"(\b\f\n\r\t)"},
        EscapeCase{std::string("\0\x01\x1F", 3), R"(\u0000\u0001\u001F)"},
        EscapeCase{"\x7F", R"(\u007F)"}, EscapeCase{"\xC2\xA5", R"(\u00A5)"},
        EscapeCase{"\xE2\x82\xAC", R"(\u20AC)"}, EscapeCase{"\xF0\x9F\x98\x80", R"(\uD83D\uDE00)"},
        EscapeCase{"\xF4\x8F\xBF\xBF", R"(\uDBFF\uDFFF)"},
        // Broken input: each bad byte becomes one replacement and the text after it survives.
        EscapeCase{"\xFFz", R"(\uFFFDz)"}, EscapeCase{"\xE2\x82z", R"(\uFFFD\uFFFDz)"},
        EscapeCase{"\xC0\xAF", R"(\uFFFD\uFFFD)"},
        EscapeCase{"\xED\xA0\x80", R"(\uFFFD\uFFFD\uFFFD)"},
        EscapeCase{"\xF4\x90\x80\x80", R"(\uFFFD\uFFFD\uFFFD\uFFFD)"},
        EscapeCase{"\xA5\xC2\xA5", R"(\uFFFD\u00A5)"}));

}  // namespace
}  // namespace engine::json
