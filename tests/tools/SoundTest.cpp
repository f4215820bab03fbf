/*
 * Checks generated WAV files as raw bytes, once for each row of a table of expected lengths and
 * loudness. One test reads the 44-byte header field by field and derives the duration from the
 * body size. The other decodes the samples and measures peak, RMS, the two end samples and how the
 * energy is spread over time. Both fetch the file by the row's path and read numbers through the
 * same little-endian helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "tests/tools/Generated.h"

namespace {

struct SoundCase {
    const char* path;
    double minSeconds, maxSeconds;
    double maxPeak;  // Contacts repeat all the time, so they stay quiet.
    // A hit has most of its energy in its first half; phrases of notes (a refusal's two notes,
    // a sweep into bells) need not.
    bool hit = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the path in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const SoundCase& s, std::ostream* os) {
    *os << s.path;
}

// Paths match the SoundArt entries of AddSounds. A new sound goes untested until it has a row
// here. Rows that leave out the last value keep `hit` true.
const SoundCase kSounds[] = {
    {"Music/ball_spring", 0.08, 0.16, 0.5},   {"Music/ball_boom", 0.18, 0.32, 0.95},
    {"Music/ui_click", 0.03, 0.1, 0.45},      {"Music/ui_refused", 0.2, 0.45, 0.8, false},
    {"Music/shop_buy", 0.3, 0.8, 0.8},        {"Music/dial_tick", 0.01, 0.05, 0.35},
    {"Music/dial_prize", 0.6, 1.4, 0.8},      {"Music/barrier_open", 0.5, 1.2, 0.8, false},
    {"Music/grade_up", 0.6, 1.5, 0.8},        {"Music/game_over", 0.8, 2.0, 0.8},
    {"Music/continue", 0.4, 1.0, 0.8, false}, {"Music/joker_hit", 0.4, 1.0, 0.8},
    {"Music/shuffle_blast", 0.5, 1.2, 0.8},   {"Music/classic_slide", 0.08, 0.2, 0.4},
    {"Music/classic_merge", 0.15, 0.4, 0.8},
};

// Reads from the highest byte down, so bytes 44 AC 00 00 (hex) give 0xAC44 = 44100. The uint8_t
// cast stops a negative char from sign-extending over the bytes already gathered.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

class SoundFile : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, IsPcm16MonoAt44100WithARightSizedBody) {
    const std::string wav = artgentest::FileOf(GetParam().path, ".wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 4), "WAVE");
    EXPECT_EQ(wav.substr(12, 4), "fmt ");
    EXPECT_EQ(Le(wav, 16, 4), 16u);
    EXPECT_EQ(Le(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(wav, 24, 4), 44100u);
    EXPECT_EQ(Le(wav, 28, 4), 44100u * 2u) << "byte rate";
    EXPECT_EQ(Le(wav, 32, 2), 2u) << "block align";
    EXPECT_EQ(Le(wav, 34, 2), 16u) << "bits";
    EXPECT_EQ(wav.substr(36, 4), "data");
    // The samples must run from byte 44 to the end of the file, with no further chunk after them.
    EXPECT_EQ(Le(wav, 40, 4), wav.size() - 44);
    // Two bytes a sample, one channel: a body of 7056 bytes is 3528 samples, or 0.08 s.
    const double seconds = double(wav.size() - 44) / 2.0 / 44100.0;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(SoundFile, IsAudibleUnclippedAndEndsWithoutAClick) {
    const std::string wav = artgentest::FileOf(GetParam().path, ".wav");
    ASSERT_GT(wav.size(), 44u);
    std::vector<double> s;
    // The int16_t cast brings the sign back: 0xFFFF reads as 65535 and becomes -1. Dividing by
    // 32768 puts samples in the range from -1 up to just under 1.
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
        s.push_back(double(std::int16_t(Le(wav, i, 2))) / 32768.0);
    double peak = 0.0, energy = 0.0;
    for (double x : s) {
        peak = std::max(peak, std::abs(x));
        energy += x * x;
    }
    const double rms = std::sqrt(energy / double(s.size()));
    EXPECT_GT(peak, 0.1);
    EXPECT_LE(peak, GetParam().maxPeak);
    // Peak alone would pass a file that is silent but for one spike; RMS needs sound over the
    // whole length.
    EXPECT_GT(rms, 0.01);
    // Starting or stopping away from zero is heard as a click.
    EXPECT_LT(std::abs(s.front()), 0.01);
    EXPECT_LT(std::abs(s.back()), 0.01);
    // Most of the sound is in its first part: a hit, not a drone.
    double firstHalf = 0.0;
    for (std::size_t i = 0; i < s.size() / 2; ++i)
        firstHalf += s[i] * s[i];
    // A steady tone has about half its energy in each half, so 0.7 asks for a clear decay.
    if (GetParam().hit) {
        EXPECT_GT(firstHalf, 0.7 * energy);
    }
}

// GoogleTest allows no slash in a parameter name, so "Music/ui_click" becomes "ui_click". A path
// without a slash is kept whole, since npos + 1 is 0. The last parts must be unique across the
// table.
std::string CaseName(const ::testing::TestParamInfo<SoundCase>& info) {
    const std::string path = info.param.path;
    return path.substr(path.rfind('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile, ::testing::ValuesIn(kSounds), CaseName);

}  // namespace
