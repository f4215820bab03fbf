// The game's loudest cues all at once over the music, through SDL_mixer into SDL's disk driver:
// what the sound card would get never reaches full scale, and it is not silence either.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/core/Resources.h"
#include "game/battle/GameSounds.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using game::Cue;
using game::GameSounds;

// Pairs a clip with its peak so the test can rank clips by loudness; the pointer is borrowed and
// nothing here frees it.
struct Loud {
    const engine::AudioClip* clip;
    int peak;
};

// The loudest sample of a 16-bit PCM WAV file, as the build writes them.
int PeakOf(const engine::AudioClip& clip) {
    const auto& bytes = clip.Encoded();
    int peak = 0;
    // The samples start after the 44-byte header of a plain WAV. The i + 1 bound skips an odd last
    // byte, and a clip with no samples gives 0.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 0x00 then 0x80 makes 0x8000, which the cast reads as -32768. Its
        // magnitude, 32768, does not fit 16 bits, hence the int below.
        const auto s = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
        peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
}

class SoundMixTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_file = m_folder / "out.raw";
        // Both variables must be set before the test installs the audio, since SDL reads them when
        // it opens the device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        engine::Resources::SetRoots({DOUBLEDROP_TEST_ASSETS_DIR});
        engine::RegisterAudioLoaders();
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        EngineTest::TearDown();
    }
    // Reads the capture as headerless 16-bit samples. The halved size drops an odd last byte, and
    // a file that cannot be opened gives an empty vector.
    std::vector<std::int16_t> Captured() {
        std::ifstream in(m_file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    const testsupport::TempDir m_folder{"mix"};
    std::filesystem::path m_file;
};

TEST_F(SoundMixTest, TheLoudestCuesTogetherOverTheMusicNeverReachFullScale) {
    engine::Audio& audio = engine::Audio::Install(Engine(), engine::AudioOutput::Device);
    ASSERT_TRUE(audio.AwaitDevice()) << "SDL's disk driver writes the mix to a file";
    std::vector<Loud> cues;
    // Relies on ClassicMerge being the last cue and on the values running from 0 without gaps.
    for (int c = 0; c <= static_cast<int>(Cue::ClassicMerge); ++c) {
        const auto* clip =
            engine::Resources::Load<engine::AudioClip>(GameSounds::PathOf(static_cast<Cue>(c)));
        ASSERT_NE(clip, nullptr);
        cues.push_back({clip, PeakOf(*clip)});
    }
    // These two clips are loaded by path, outside the Cue loop; their peaks stay 0 until filled in
    // below, which must happen before the sort.
    for (const char* battle : {"Music/ball_boom", "Music/ball_spring"})
        cues.push_back({engine::Resources::Load<engine::AudioClip>(battle), 0});
    ASSERT_NE(cues.back().clip, nullptr);
    cues.back().peak = PeakOf(*cues.back().clip);
    cues[cues.size() - 2].peak = PeakOf(*cues[cues.size() - 2].clip);
    std::sort(cues.begin(), cues.end(),
              [](const Loud& a, const Loud& b) { return a.peak > b.peak; });

    const auto* music =
        engine::Resources::Load<engine::AudioClip>(GameSounds::PathOf(game::Track::Play));
    ASSERT_NE(music, nullptr);
    audio.SetMusicVolume(1.0f);
    audio.PlayMusic(*music, 0.0f);
    // The five loudest, three of each on top of one another: a merge cascade at a grade-up.
    for (int copy = 0; copy < 3; ++copy)
        for (std::size_t i = 0; i < 5; ++i)
            ASSERT_NE(audio.Play(*cues[i].clip, 1.0f), 0) << cues[i].clip->name;
    // The mix is written on SDL's own audio thread in real time, so the test has to really wait;
    // running engine frames would not replace this.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    audio.Suspend(true);  // holds the mix; what was written stays

    const std::vector<std::int16_t> mix = Captured();
    // Without this an empty capture would pass the full-scale check below, having no samples to
    // count.
    ASSERT_GT(mix.size(), 44100u) << "half a second of stereo at the least";
    int fullScale = 0, peak = 0;
    for (std::int16_t s : mix) {
        // Counts both rails: 32767, -32767 and -32768 are full scale, while 32766 still passes.
        fullScale += (s >= 32767 || s <= -32767) ? 1 : 0;
        peak = std::max(peak, std::abs(int(s)));
    }
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(peak, 26000) << "loud: the limiter holds the sum down, it does not mute it";
}

}  // namespace
