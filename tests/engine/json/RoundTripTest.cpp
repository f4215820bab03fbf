/*
 * Writes records as JSON, reads them back and requires the same values. It proves only that writer
 * and reader agree, not what the text between them looks like. The cases concentrate on values
 * that are easily damaged on the way: control characters, multi-byte text and floats at the ends
 * of their range.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "tests/engine/json/TestRecords.h"

namespace engine::json::test {
namespace {

TEST(RoundTripTest, SaveReadsBackEqual) {
    const SaveRecord written = FullSave();
    SaveRecord read;
    std::string error;
    ASSERT_TRUE(Read(Write(written), read, &error)) << error;
    EXPECT_EQ(read, written);
}

TEST(RoundTripTest, TextReadsBackAsTheSameUtf8) {
    SaveRecord written;
    // The explicit length carries the string past its embedded zero byte, where a C string would
    // end.
    written.title = std::string("q\"b\\s/\b\f\n\r\t\x01\x7F\0end", 16);
    // Characters of two, three and four UTF-8 bytes; the last needs a surrogate pair when escaped.
    written.playerName = "\xC2\xA5 \xE2\x82\xAC \xF0\x9F\x98\x80";
    SaveRecord read;
    std::string error;
    ASSERT_TRUE(Read(Write(written), read, &error)) << error;
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.playerName, written.playerName);
}

TEST(RoundTripTest, FloatsReadBackBitForBit) {
    const std::vector<float> values{2.2f,
                                    0.1f,
                                    -0.0f,
                                    1e20f,
                                    1.0f / 3.0f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::max(),
                                    -std::numeric_limits<float>::max()};
    for (const float value : values) {
        const CubeInfo written{1, value, -value};
        CubeInfo read;
        std::string error;
        ASSERT_TRUE(Read(Write(written), read, &error)) << error;
        // Compares bits because -0.0f == 0.0f is true, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.x), std::bit_cast<std::uint32_t>(value))
            << Write(written);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.y), std::bit_cast<std::uint32_t>(-value))
            << Write(written);
    }
}

}  // namespace
}  // namespace engine::json::test
