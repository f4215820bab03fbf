#include "tools/artgen/SynthRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "tools/artgen/Wave.h"

namespace artgen {
namespace {

// Long enough for the reverb and the slowest release to die away.
constexpr double kTailSeconds = 6.0;
constexpr int kBlock = 64;

struct Event {
    std::size_t frame;
    bool on;
    int channel, key, velocity;
};

// FluidSynth's info and debug chatter would fill the build log; its warnings and errors stay.
void QuietLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};

std::vector<Event> Events(const Score& score) {
    const double framesPerBeat = score.SecondsPerBeat() * kSampleRate;
    const double loopFrames = score.Beats() * framesPerBeat;
    std::vector<Event> events;
    for (const Note& n : score.notes) {
        const double on = n.beat * framesPerBeat;
        const double off = (n.beat + n.length) * framesPerBeat;
        if (on < 0.0 || off > loopFrames + 0.5 || off <= on)
            throw std::logic_error("artgen: a note of the score sounds outside its loop");
        events.push_back({std::size_t(on), true, n.channel, n.key, n.velocity});
        events.push_back({std::size_t(off), false, n.channel, n.key, 0});
    }
    // At the same frame a note ends before the next one starts.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

void SetUp(fluid_synth_t* synth, const Score& score) {
    for (const Instrument& i : score.instruments) {
        fluid_synth_program_change(synth, i.channel, i.program);
        fluid_synth_cc(synth, i.channel, 7, i.volume);
        fluid_synth_cc(synth, i.channel, 10, i.pan);
        fluid_synth_cc(synth, i.channel, 91, i.reverb);
        fluid_synth_cc(synth, i.channel, 93, 0);  // no chorus: it smears the soft attacks
    }
}

Stereo Render(fluid_synth_t* synth, const std::vector<Event>& events, std::size_t frames) {
    Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
    std::size_t next = 0;
    for (std::size_t at = 0; at < frames; at += kBlock) {
        for (; next < events.size() && events[next].frame <= at; ++next) {
            const Event& e = events[next];
            if (e.on)
                fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
            else
                fluid_synth_noteoff(synth, e.channel, e.key);
        }
        const int n = int(std::min<std::size_t>(kBlock, frames - at));
        fluid_synth_write_float(synth, n, out.left.data() + at, 0, 1, out.right.data() + at, 0, 1);
    }
    return out;
}

}  // namespace

Stereo RenderLoop(const Score& score, const std::string& soundfont, float peak) {
    // One synthesiser at a time. With two at once in artgen's worker threads (FluidSynth shares
    // a loaded soundfont's samples between synthesisers and loads them on OpenMP's threads), the
    // play theme came out different from run to run; one at a time, every run gives the same
    // bytes, which a reproducible package needs.
    static std::mutex one;
    const std::lock_guard<std::mutex> lock(one);
    QuietLogs();
    std::unique_ptr<fluid_settings_t, SynthDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", double(kSampleRate));
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.7);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.6);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) throw std::runtime_error("artgen: FluidSynth would not start");
    if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("artgen: cannot load the soundfont " + soundfont);
    SetUp(synth.get(), score);

    const auto loopFrames = std::size_t(std::lround(score.Seconds() * kSampleRate));
    const auto tailFrames = std::size_t(kTailSeconds * kSampleRate);
    Stereo all = Render(synth.get(), Events(score), loopFrames + tailFrames);
    Stereo loop{std::vector<float>(all.left.begin(), all.left.begin() + long(loopFrames)),
                std::vector<float>(all.right.begin(), all.right.begin() + long(loopFrames))};
    for (std::size_t i = 0; i < tailFrames && i < loopFrames; ++i) {
        loop.left[i] += all.left[loopFrames + i];
        loop.right[i] += all.right[loopFrames + i];
    }
    float loudest = 0.0f;
    for (std::size_t i = 0; i < loopFrames; ++i)
        loudest = std::max({loudest, std::abs(loop.left[i]), std::abs(loop.right[i])});
    if (loudest <= 0.0f) throw std::runtime_error("artgen: the score rendered silent");
    for (std::size_t i = 0; i < loopFrames; ++i) {
        loop.left[i] *= peak / loudest;
        loop.right[i] *= peak / loudest;
    }
    return loop;
}

}  // namespace artgen
