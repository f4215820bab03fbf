#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using engine::Limiter;

constexpr int kRate = 44100;

// Interleaved stereo: a sine of `amplitude` on both channels, `seconds` long.
std::vector<float> Sine(float amplitude, float seconds, float hertz = 440.0f) {
    std::vector<float> out;
    const int frames = int(seconds * kRate);
    for (int i = 0; i < frames; ++i) {
        const float s = amplitude * std::sin(2.0f * 3.14159265f * hertz * float(i) / kRate);
        out.push_back(s);
        out.push_back(s);
    }
    return out;
}

float Peak(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0.0f;
    for (std::size_t i = from; i < s.size(); ++i)
        p = std::max(p, std::abs(s[i]));
    return p;
}

// Processed in the device's blocks, so state carried across calls is part of what is tested.
void InBlocks(Limiter& limiter, std::vector<float>& s, std::size_t frames = 1024) {
    for (std::size_t at = 0; at < s.size() / 2; at += frames)
        limiter.Process(s.data() + at * 2, std::min(frames, s.size() / 2 - at));
}

TEST(LimiterTest, AQuietSignalComesOutUnchangedOnlyLater) {
    Limiter limiter(kRate, 2);
    const std::vector<float> in = Sine(0.5f, 0.2f);
    std::vector<float> out = in;
    InBlocks(limiter, out);
    const auto delay = std::size_t(limiter.LookAheadFrames()) * 2;
    ASSERT_GT(delay, 0u);
    for (std::size_t i = delay; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], in[i - delay]) << i;
    EXPECT_FLOAT_EQ(limiter.CurrentGain(), 1.0f);
}

// Three times full scale, then the same made up by the input gain: both stay under the ceiling
// and stay loud (a limiter that only muted would pass the first check).
TEST(LimiterTest, ASumBeyondFullScaleStaysBelowItAndLoud) {
    for (const auto& [amplitude, inputGain] : {std::pair{3.0f, 1.0f}, std::pair{1.0f, 3.0f}}) {
        Limiter limiter(kRate, 2);
        limiter.SetInputGain(inputGain);
        std::vector<float> s = Sine(amplitude, 0.5f);
        InBlocks(limiter, s, 512);
        EXPECT_LT(Peak(s), Limiter::kCeiling);
        EXPECT_GT(Peak(s, s.size() / 2), 0.85f);
    }
}

// A hit out of silence: the gain is already down when its first peak comes out, so the knee
// barely bends it.
TEST(LimiterTest, TheGainIsDownBeforeASuddenHitArrives) {
    Limiter limiter(kRate, 2);
    std::vector<float> s(2 * 4410, 0.0f);
    const std::vector<float> hit = Sine(2.0f, 0.05f, 1000.0f);
    s.insert(s.end(), hit.begin(), hit.end());
    InBlocks(limiter, s);
    EXPECT_LT(Peak(s), Limiter::kThreshold * 1.05f);
}

TEST(LimiterTest, AfterALoudMomentTheGainComesBack) {
    Limiter limiter(kRate, 2);
    std::vector<float> loud = Sine(2.0f, 0.2f);
    InBlocks(limiter, loud);
    EXPECT_LT(limiter.CurrentGain(), 0.5f);
    std::vector<float> quiet = Sine(0.3f, 0.6f);
    InBlocks(limiter, quiet);
    EXPECT_GT(limiter.CurrentGain(), 0.98f);
    EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.3f, 0.01f);
}

// The device's own format: no sample of the sum reaches either end of the 16-bit range.
TEST(LimiterTest, SixteenBitSamplesNeverReachFullScale) {
    Limiter limiter(kRate, 2);
    limiter.SetInputGain(2.0f);
    std::vector<std::int16_t> s;
    for (int i = 0; i < 20000; ++i) {
        const auto v = std::int16_t((i / 50) % 2 ? 32767 : -32768);
        s.push_back(v);
        s.push_back(v);
    }
    limiter.Process(s.data(), s.size() / 2);
    int fullScale = 0;
    for (std::int16_t v : s)
        fullScale += (v >= 32767 || v <= -32767) ? 1 : 0;
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(*std::max_element(s.begin(), s.end()), 26000) << "limited, not silenced";
}

}  // namespace
