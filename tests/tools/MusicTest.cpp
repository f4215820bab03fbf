// The music loops, decoded from the Ogg Vorbis files artgen writes: long enough, audible but with
// room under full scale, and seamless where they loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "tests/tools/Generated.h"
#include "tools/artgen/Music.h"

namespace {

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<double> left, right;
};

Decoded Decode(const std::string& ogg) {
    Decoded d;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(ogg.data()),
                                                int(ogg.size()), &d.channels, &d.rate, &pcm);
    std::unique_ptr<short, decltype(&std::free)> owned(pcm, &std::free);
    for (int i = 0; i < frames && d.channels == 2; ++i) {
        d.left.push_back(pcm[2 * i] / 32768.0);
        d.right.push_back(pcm[2 * i + 1] / 32768.0);
    }
    return d;
}

struct TrackCase {
    const char* path;
    artgen::Score (*score)();
};

void PrintTo(const TrackCase& t, std::ostream* os) {
    *os << t.path;
}

class MusicFile : public ::testing::TestWithParam<TrackCase> {
protected:
    // Decoded once per track: rendering and decoding take a moment.
    static const Decoded& Track(const char* path) {
        static std::map<std::string, Decoded> cache;
        auto it = cache.find(path);
        if (it == cache.end())
            it = cache.emplace(path, Decode(artgentest::FileOf(path, ".ogg"))).first;
        return it->second;
    }
};

TEST_P(MusicFile, IsAStereoLoopOfAMinuteOrMoreInWholeBars) {
    const Decoded& d = Track(GetParam().path);
    ASSERT_EQ(d.channels, 2);
    ASSERT_EQ(d.rate, 44100);
    const artgen::Score score = GetParam().score();
    EXPECT_GE(score.Seconds(), 60.0);
    EXPECT_NEAR(double(d.left.size()), score.Seconds() * 44100.0, 1.0)
        << "the decoded loop is exactly its bars long";
}

TEST_P(MusicFile, IsAudibleThroughoutWithRoomUnderFullScale) {
    const Decoded& d = Track(GetParam().path);
    ASSERT_FALSE(d.left.empty());
    double peak = 0.0;
    for (std::size_t i = 0; i < d.left.size(); ++i)
        peak = std::max({peak, std::abs(d.left[i]), std::abs(d.right[i])});
    EXPECT_LE(peak, 0.7);
    EXPECT_GE(peak, 0.4);
    // No silent stretch: every five seconds carries sound.
    const std::size_t window = 5 * 44100;
    for (std::size_t at = 0; at + window <= d.left.size(); at += window) {
        double energy = 0.0;
        for (std::size_t i = at; i < at + window; ++i)
            energy += d.left[i] * d.left[i];
        EXPECT_GT(std::sqrt(energy / double(window)), 0.03) << "at " << at / 44100 << " s";
    }
}

// Heard as a click: a step between the last sample and the first that is larger than steps
// the music itself takes. The seam's step is held to the 99th percentile of all steps.
TEST_P(MusicFile, LoopsWithoutAClick) {
    const Decoded& d = Track(GetParam().path);
    ASSERT_GT(d.left.size(), 1000u);
    for (const auto* channel : {&d.left, &d.right}) {
        const std::vector<double>& s = *channel;
        std::vector<double> steps;
        for (std::size_t i = 1; i < s.size(); ++i)
            steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
        const double p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(s.front() - s.back()), p99);
        // Nor a jump in loudness across it beyond what the music's other bar lines show (each
        // bar's first beat is louder than the end of the bar before).
        auto rms = [&](std::size_t from, std::size_t n) {
            double e = 0.0;
            for (std::size_t i = from; i < from + n; ++i)
                e += s[i] * s[i];
            return std::sqrt(e / double(n));
        };
        const std::size_t tenth = 4410;
        auto rise = [&](std::size_t line) {
            const std::size_t before = (line + s.size() - tenth) % s.size();
            return 20.0 * std::log10(rms(line, tenth) / rms(before, tenth));
        };
        const artgen::Score score = GetParam().score();
        const double barFrames = score.beatsPerBar * score.SecondsPerBeat() * 44100.0;
        double widest = 0.0;
        for (int bar = 1; bar < score.bars; ++bar)
            widest = std::max(widest, std::abs(rise(std::size_t(std::lround(bar * barFrames)))));
        EXPECT_LE(std::abs(rise(0)), widest + 1.0) << "the seam, against the widest bar line";
    }
}

TEST(MusicScore, NoNoteSoundsPastTheLoop) {
    for (auto score : {artgen::HomeScore, artgen::PlayScore}) {
        const artgen::Score s = score();
        ASSERT_FALSE(s.notes.empty());
        for (const artgen::Note& n : s.notes) {
            EXPECT_GE(n.beat, 0.0);
            EXPECT_LE(n.beat + n.length, s.Beats() + 1e-9);
            EXPECT_GE(n.key, 24);
            EXPECT_LE(n.key, 100);
        }
    }
}

const TrackCase kTracks[] = {{"Music/home_theme", artgen::HomeScore},
                             {"Music/play_theme", artgen::PlayScore}};

std::string CaseName(const ::testing::TestParamInfo<TrackCase>& info) {
    const std::string path = info.param.path;
    return path.substr(path.rfind('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicFile, ::testing::ValuesIn(kTracks), CaseName);

}  // namespace
