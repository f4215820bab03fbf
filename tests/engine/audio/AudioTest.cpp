/*
 * Checks the engine's sound from loading a clip to hearing it, using clips written to a temporary
 * folder for each test. Most tests install the audio service as a recorder, run frames and read
 * back which sounds were asked for, at which frame and volume. The others open a real SDL_mixer
 * device on SDL's dummy driver and ask the mixer itself what is playing, paused or fading. There
 * the driver's name has to be in the environment before the service is installed, and the device
 * awaited before the mixer is asked.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FocusBackend.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioOutput;
using engine::AudioSource;
using engine::Resources;

// 16-bit mono PCM, `seconds` long.
std::string WavBytes(float seconds, int rate = 22050) {
    // Half a second at the default rate is 11025 samples, so 22050 bytes of data.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string out;
    // The bytes are copied as they lie in memory. WAV numbers are little-endian, so this counts on
    // a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    // The RIFF size counts everything after itself: 36 bytes of headers and two bytes a sample,
    // 22086 for the half-second blip.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    // The format block is 16 bytes: plain PCM, one channel, the rate, bytes per second, bytes per
    // sample and bits per sample. The last four have to agree: 22050 samples of 2 bytes make 44100
    // bytes a second.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // A quiet sine wave. Its value goes through a signed 16-bit number first, because turning a
    // negative floating-point value straight into an unsigned one is undefined.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.25))));
    return out;
}

// Plays its clip through its object's source on one frame.
class PlayOnFrame : public engine::Component {
public:
    int frame = 0;
    const AudioClip* clip = nullptr;
    void Update() override {
        // The equality makes it sound once, on that frame alone. The object must carry an
        // AudioSource too, as the result is used unchecked.
        if (engine::Time::FrameCount() == frame) GetComponent<AudioSource>()->PlayOneShot(clip);
    }
};

class AudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path& root = sounds;
        std::filesystem::create_directories(root / "Sounds");
        // The unnamed streams are closed at the end of their statements, so the sounds are
        // complete on disk before anything loads them.
        std::ofstream(root / "Sounds/blip.wav", std::ios::binary) << WavBytes(0.5f);
        // Begins like a WAV and then breaks off, so it gets as far as being read and fails there.
        std::ofstream(root / "Sounds/broken.wav", std::ios::binary) << "RIFF but not a wave";
        std::filesystem::copy_file(std::filesystem::path(DOUBLEDROP_AUDIO_FIXTURES) / "chime.ogg",
                                   root / "Sounds/chime.ogg");
        Resources::SetRoots({root});
        engine::RegisterAudioLoaders();
    }

    void TearDown() override {
        // The variable belongs to the process and would choose the driver for later tests too.
        // TearDown also runs after a failed assertion, so it is cleared either way.
        unsetenv("SDL_AUDIODRIVER");
        EngineTest::TearDown();
    }

    AudioSource& MakeSource(const std::string& name) {
        return World().CreateGameObject(name).AddComponent<AudioSource>();
    }

    const AudioClip* Blip() { return Resources::Load<AudioClip>("Sounds/blip"); }
    const AudioClip* Chime() { return Resources::Load<AudioClip>("Sounds/chime"); }

    testsupport::TempDir sounds{"sounds"};
};

TEST_F(AudioTest, WavAndOggClipsLoadWithTheirNamesAndLengths) {
    ASSERT_NE(Blip(), nullptr);
    EXPECT_EQ(Blip()->name, "blip");
    EXPECT_NEAR(Blip()->Length(), 0.5f, 1e-3f);
    ASSERT_NE(Chime(), nullptr);
    EXPECT_EQ(Chime()->name, "chime");
    // The bound is ten times wider than the one for the WAV, whose length follows exactly from its
    // header.
    EXPECT_NEAR(Chime()->Length(), 0.25f, 0.01f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioTest, MissingClipsAreNullSilentlyAndBrokenOnesSayWhy) {
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/none"), nullptr);
    // A sound that is not there gives null without a word, whereas one that is there but
    // unreadable gives null and one line in the log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/broken"), nullptr);
    EXPECT_EQ(log.Count("Audio: cannot read the sound"), 1);
}

TEST_F(AudioTest, TheRecorderListsOverlappingOneShotsWithTheirFrames) {
    Audio& audio = Audio::Install(Engine(), AudioOutput::Recorder);
    EXPECT_FALSE(audio.HasDevice());
    auto& a = MakeSource("A");
    auto& b = MakeSource("B");
    // Two sources sound on frame 3 and overlap, and the second sounds again on frame 5. The record
    // is expected to keep both plays of frame 3, in the order in which the objects were made.
    auto& first = a.GetGameObject().AddComponent<PlayOnFrame>();
    first.frame = 3;
    first.clip = Blip();
    auto& second = b.GetGameObject().AddComponent<PlayOnFrame>();
    second.frame = 3;
    second.clip = Chime();
    auto& third = b.GetGameObject().AddComponent<PlayOnFrame>();
    third.frame = 5;
    third.clip = Blip();
    RunFrames(8);

    const auto& played = audio.PlayedClips();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "blip");
    EXPECT_EQ(played[0].frame, 3);
    EXPECT_EQ(played[1].clip, "chime");
    EXPECT_EQ(played[1].frame, 3);
    EXPECT_EQ(played[2].frame, 5);
}

// An hour of play records many thousand sounds. The record keeps the latest few thousand in the
// room it took at the start: grown on demand, it would double long into a session and stay so.
TEST_F(AudioTest, ALongSessionsRecordKeepsTheLatestPlaysInTheRoomItStartedWith) {
    Audio& audio = Audio::Install(Engine(), AudioOutput::Recorder);
    const AudioClip* blip = Blip();
    ASSERT_NE(blip, nullptr);
    // The address of the record's storage before the first play. If it is the same after 20000
    // plays, the storage was never reallocated.
    const engine::PlayedClip* room = audio.PlayedClips().data();
    constexpr int kPlays = 20000;
    // The volume carries the play's number modulo 100, which lets the ends of the record be
    // recognised later. The 31 frames after each hundred are about 0.52 seconds, just longer than
    // the blip.
    for (int i = 1; i <= kPlays; ++i) {
        audio.Play(*blip, static_cast<float>(i % 100) / 100.0f);
        // Each blip ends before the next batch: the voices stay few, as in play.
        if (i % 100 == 0) RunFrames(31);
    }
    const auto& played = audio.PlayedClips();
    EXPECT_EQ(played.data(), room) << "the record's room moved";
    EXPECT_GE(played.size(), 4000u);
    EXPECT_LE(played.size(), 8192u);
    EXPECT_FLOAT_EQ(played.back().volume, static_cast<float>(kPlays % 100) / 100.0f);
    // With n plays left, the oldest must be number 20000 - n + 1. Were 4096 kept, that would be
    // play 15905 with a volume of 0.05. Together with the last play at the back, this shows that
    // the old plays are dropped from the front.
    EXPECT_FLOAT_EQ(played.front().volume,
                    static_cast<float>((kPlays - played.size() + 1) % 100) / 100.0f);
}

TEST_F(AudioTest, DisabledInactiveOrMutedSourcesPlayNothing) {
    Audio& audio = Audio::Install(Engine(), AudioOutput::Recorder);
    auto& disabled = MakeSource("Disabled");
    disabled.SetEnabled(false);
    auto& inactive = MakeSource("Inactive");
    inactive.GetGameObject().SetActive(false);
    auto& muted = MakeSource("Muted");
    muted.mute = true;
    // Each source is tried both ways, as a one-shot and with its own clip, since the two are
    // separate calls.
    for (AudioSource* s : {&disabled, &inactive, &muted}) {
        s->PlayOneShot(Blip());
        s->clip = Blip();
        s->Play();
        EXPECT_FALSE(s->IsPlaying());
    }
    EXPECT_TRUE(audio.PlayedClips().empty());
    // The same source sounds once it is enabled, and the count is 1: what was asked for earlier
    // was dropped, not held back.
    disabled.SetEnabled(true);
    disabled.PlayOneShot(Blip(), 0.5f);
    ASSERT_EQ(audio.PlayedClips().size(), 1u);
    EXPECT_FLOAT_EQ(audio.PlayedClips()[0].volume, 0.5f);
}

TEST_F(AudioTest, TheMasterMuteSilencesEverySourceAndKeepsTheVolume) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::Install(Engine(), AudioOutput::Device);
    audio.AwaitDevice();
    audio.SetMasterVolume(0.4f);
    auto& a = MakeSource("A");
    auto& b = MakeSource("B");
    audio.SetMuted(true);
    a.PlayOneShot(Blip());
    b.clip = Chime();
    b.Play();
    // Under the mute, Play does not even start the source, so nothing is left waiting to sound
    // when the mute ends.
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_TRUE(audio.PlayedClips().empty());
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.4f);

    audio.SetMuted(false);
    a.PlayOneShot(Blip());
    // Only the new one-shot counts. The sounds asked for under the mute do not come back with it.
    EXPECT_EQ(audio.PlayedClips().size(), 1u);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.4f);
}

TEST_F(AudioTest, WithoutTheAudioServiceSourcesStayQuiet) {
    // No Audio is installed in this test. Sources must accept the calls all the same, so that
    // objects with sounds work in a game without the service.
    auto& s = MakeSource("Lonely");
    s.PlayOneShot(Blip());
    s.clip = Blip();
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, ASourcePlaysItsClipForItsLengthLoopsAndStops) {
    Audio::Install(Engine(), AudioOutput::Recorder);
    auto& s = MakeSource("Music");
    s.clip = Blip();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    // Forty frames outlast the half-second clip, so the source must have stopped of its own
    // accord.
    RunFrames(40);  // two thirds of a second
    EXPECT_FALSE(s.IsPlaying());

    s.loop = true;
    s.Play();
    // A hundred frames are about 1.67 seconds, more than three times the clip's length, so only
    // the loop can keep it playing.
    RunFrames(100);
    EXPECT_TRUE(s.IsPlaying());
    s.GetGameObject().SetActive(false);
    EXPECT_FALSE(s.IsPlaying()) << "a source stops as it is disabled";
}

TEST_F(AudioTest, TheDeviceDecodesAndPlaysOnSdlMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::Install(Engine(), AudioOutput::Device);
    ASSERT_TRUE(audio.AwaitDevice()) << "SDL's dummy driver mixes into nothing";
    auto& s = MakeSource("Music");
    s.clip = Chime();
    s.loop = true;
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    s.PlayOneShot(Blip());
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    // One entry for the looping clip and one for the one-shot. A loop is recorded when it starts,
    // not on each turn.
    EXPECT_EQ(audio.PlayedClips().size(), 2u) << "the device records what it plays too";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilentAndStillRecords) {
    // SDL finds no driver of this name, so opening fails the same way on a machine with a sound
    // card as on one without.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio& audio = Audio::Install(Engine(), AudioOutput::Device);
    EXPECT_FALSE(audio.AwaitDevice());
    EXPECT_EQ(log.Count("Audio: no sound device"), 1);
    MakeSource("A").PlayOneShot(Blip());
    // The record does not depend on the device, so it still fills when nothing can be heard.
    EXPECT_EQ(audio.PlayedClips().size(), 1u);
}

// The device opens on a thread of its own, as the start goes on. What the game asks for
// meanwhile is recorded at once; when the device is open, the loops, the sounds still fresh and
// the music start on it, and a sound asked for long before is not heard late.
TEST_F(AudioTest, SoundsAskedForWhileTheDeviceOpensStartOnItWhenItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::promise<void> release;
    // The gate that holds the opening back until the test lets it go. A shared future can be
    // copied, and so can the function that captures it.
    std::shared_future<void> released = release.get_future().share();
    // Held by a shared pointer, because the opening thread writes to it and may still hold it when
    // the test's own variables are gone.
    auto opened = std::make_shared<std::atomic<bool>>(false);
    Audio& audio =
        Audio::Install(Engine(), AudioOutput::Device, [released, opened](std::string& error) {
            released.wait();
            auto device = engine::AudioDevice::Open(error);
            *opened = true;
            return device;
        });
    // Asked for a third of a second before the others. The half-second blip would still be
    // sounding when the device opens, yet it must not start that late.
    MakeSource("Stale").PlayOneShot(Blip());
    RunFrames(20);  // a third of a second
    EXPECT_TRUE(audio.OpeningDevice());
    EXPECT_FALSE(audio.HasDevice());
    auto& loop = MakeSource("Loop");
    loop.clip = Chime();
    loop.loop = true;
    loop.Play();
    MakeSource("Fresh").PlayOneShot(Blip());
    audio.PlayMusic(*Chime(), 0.0f);
    EXPECT_TRUE(loop.IsPlaying());
    // The stale sound, the loop and the fresh sound. The music is not an effect and is not
    // counted.
    EXPECT_EQ(audio.PlayedClips().size(), 3u) << "recorded as they were asked for";
    EXPECT_EQ(audio.MusicName(), "chime");

    release.set_value();
    // The flag is set before the device is returned, so its being true does not yet mean that the
    // engine has it. That is why the frames below are run until it does.
    while (!*opened)
        SDL_Delay(1);
    // The thread hands its result over; a frame takes it into use.
    for (int i = 0; i < 10 && !audio.HasDevice(); ++i) {
        SDL_Delay(1);
        RunFrames(1);
    }
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_FALSE(audio.OpeningDevice());
    EXPECT_TRUE(loop.IsPlaying()) << "the loop plays on the device";
    // With -1 the mixer counts all its channels. Music has a channel of its own outside that count
    // and is asked about separately.
    EXPECT_EQ(Mix_Playing(-1), 2) << "the loop and the fresh sound, not the stale one";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// A window that loses the focus pauses the mixer's channels; they go on when it comes back.
class AudioFocusTest : public AudioTest {
protected:
    // The test keeps its own hold on the script that the backend reads, so it can take the focus
    // away while the engine is running.
    void Configure(engine::EngineConfig& config) override {
        config.backend = std::make_unique<testsupport::FocusBackend>(script);
        config.pauseWithoutFocus = true;
    }
    std::shared_ptr<testsupport::FocusScript> script = std::make_shared<testsupport::FocusScript>();
};

TEST_F(AudioFocusTest, APausedWindowHoldsWhatPlaysAndLetsItGoOnAfter) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::Install(Engine(), AudioOutput::Device);
    ASSERT_TRUE(audio.AwaitDevice());
    auto& s = MakeSource("Music");
    s.clip = Chime();
    s.loop = true;
    s.Play();
    RunFrames(1);
    ASSERT_EQ(Mix_Paused(-1), 0);

    // The script withholds the focus for two polls. The first frame has to suspend the sound, and
    // after two more it must be back.
    script->unfocusedPolls = 2;
    Engine().Frame();
    EXPECT_TRUE(audio.IsSuspended());
    // The loop's channel is counted as paused here, and the source still reports that it plays, so
    // a pause does not look like the end of a clip to the game.
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(s.IsPlaying()) << "paused, not stopped";
    Engine().Frame();
    Engine().Frame();
    EXPECT_FALSE(audio.IsSuspended());
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(s.IsPlaying());
}

}  // namespace

namespace {

// The music channel: one track at a time, asked for by name, faded over a change.
TEST_F(AudioTest, MusicIsOneTrackAtATimeAndAskingAgainChangesNothing) {
    Audio& audio = Audio::Install(Engine(), AudioOutput::Recorder);
    EXPECT_EQ(audio.MusicName(), "");
    audio.PlayMusic(*Chime());
    EXPECT_EQ(audio.MusicName(), "chime");
    // The name is that of the track last asked for, and it changes at once, without waiting for a
    // fade.
    audio.PlayMusic(*Blip());
    EXPECT_EQ(audio.MusicName(), "blip");
    audio.StopMusic();
    EXPECT_EQ(audio.MusicName(), "");
    EXPECT_TRUE(audio.PlayedClips().empty()) << "music is not an effect";
}

TEST_F(AudioTest, TheEffectsVolumeScalesEveryEffectAndTheMuteStillSilencesAll) {
    Audio& audio = Audio::Install(Engine(), AudioOutput::Recorder);
    audio.SetEffectsVolume(0.4f);
    audio.SetMusicVolume(0.7f);
    MakeSource("A").PlayOneShot(Blip(), 0.5f);
    ASSERT_EQ(audio.PlayedClips().size(), 1u);
    // The sound's own volume times the effects volume: 0.5 x 0.4 = 0.2. The music volume of 0.7
    // has no part in it.
    EXPECT_FLOAT_EQ(audio.PlayedClips().back().volume, 0.2f);
    audio.SetEffectsVolume(7.0f);
    EXPECT_FLOAT_EQ(audio.EffectsVolume(), 1.0f) << "clamped";
    audio.SetMuted(true);
    MakeSource("B").PlayOneShot(Blip());
    // Still the one effect from before: the mute stops the second even though the effects volume
    // is now full.
    EXPECT_EQ(audio.PlayedClips().size(), 1u);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.7f) << "kept for when the sound comes back";
}

// On the mixer: a change of track fades the old one out and only then starts the new one; a
// window without the focus holds the music with everything else.
TEST_F(AudioFocusTest, TheMusicChannelFadesAcrossAChangeAndPausesWithTheWindow) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::Install(Engine(), AudioOutput::Device);
    ASSERT_TRUE(audio.AwaitDevice());
    // Without a fade the track is at full volume at once, so the fade seen next can only come from
    // the change.
    audio.PlayMusic(*Chime(), 0.0f);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.PlayMusic(*Blip(), 0.2f);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << "the old track fades out first";
    // The fade runs in real time, so the test sleeps between frames. At most 200 rounds of 5 ms,
    // about a second, are allowed for a fade of 0.2 seconds.
    for (int i = 0; i < 200 && Mix_FadingMusic() == MIX_FADING_OUT; ++i) {
        SDL_Delay(5);
        Engine().Frame();
    }
    RunFrames(1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN) << "then the new one fades in";
    EXPECT_TRUE(log.Lines().empty());

    script->unfocusedPolls = 2;
    Engine().Frame();
    // The effects' channels and the music are paused by separate mixer calls, so the music needs
    // this check of its own.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Engine().Frame();
    Engine().Frame();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // With no fade the music stops at once, so the mixer can be asked straight after.
    audio.StopMusic(0.0f);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
