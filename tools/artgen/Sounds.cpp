#include "tools/artgen/Sounds.h"

#include <cmath>

#include "tools/artgen/Math.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Wave.h"

namespace artgen {

namespace {

std::vector<float> Silence(float seconds) {
    return std::vector<float>(std::size_t(std::lround(seconds * float(kSampleRate))), 0.0f);
}

float TimeOf(std::size_t i) {
    return float(i) / float(kSampleRate);
}

// Rises over `attack`, falls exponentially with time constant `decay`, and reaches exactly
// zero at `length` so the sound never ends on a click.
float Envelope(float t, float attack, float decay, float length) {
    const float rise = t < attack ? 0.5f - 0.5f * std::cos(kPi * t / attack) : 1.0f;
    const float fall = std::exp(-std::max(0.0f, t - attack) / decay);
    constexpr float kTail = 0.02f;
    const float tail = t > length - kTail ? Clamp01((length - t) / kTail) : 1.0f;
    return rise * fall * tail * tail;
}

// Adds a sine whose frequency follows `hertz(t)`, keeping the phase continuous.
template <typename Frequency, typename Amplitude>
void AddTone(std::vector<float>& out, float start, Frequency hertz, Amplitude amplitude) {
    double phase = 0.0;
    for (std::size_t i = std::size_t(start * float(kSampleRate)); i < out.size(); ++i) {
        const float t = TimeOf(i) - start;
        phase += double(hertz(t)) / double(kSampleRate);
        out[i] += amplitude(t) * float(std::sin(kTau * std::fmod(phase, 1.0)));
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    for (float& s : samples)
        s *= peak / loudest;
}

// A bell-like note: a few partials, each dying faster the higher it is.
void AddBell(std::vector<float>& out, float start, float hertz, float gain, float decay) {
    const float length = float(out.size()) / float(kSampleRate) - start;
    const float partials[][2] = {{1.0f, 1.0f}, {2.0f, 0.28f}, {3.01f, 0.1f}, {4.2f, 0.04f}};
    for (const auto& partial : partials) {
        const float ratio = partial[0];
        const float level = partial[1];
        AddTone(
            out, start, [=](float) { return hertz * ratio; },
            [=](float t) { return gain * level * Envelope(t, 0.003f, decay / ratio, length); });
    }
}

// A soft triangle-like tone (a sine and its odd harmonics, quickly falling off).
void AddSoftNote(std::vector<float>& out, float start, float hertz, float gain, float attack,
                 float decay, float length) {
    const float harmonics[][2] = {{1.0f, 1.0f}, {3.0f, 0.11f}, {5.0f, 0.04f}};
    for (const auto& h : harmonics) {
        const float ratio = h[0];
        const float level = h[1];
        AddTone(
            out, start, [=](float) { return hertz * ratio; },
            [=](float t) { return gain * level * Envelope(t, attack, decay, length); });
    }
}

// Noise through a one-pole low-pass whose cut-off follows `cutoff(t)` (0..1 of the band),
// shaped by `amplitude(t)`.
template <typename Cutoff, typename Amplitude>
void AddNoise(std::vector<float>& out, float start, std::uint32_t seed, Cutoff cutoff,
              Amplitude amplitude) {
    float low = 0.0f, lower = 0.0f;
    for (std::size_t i = std::size_t(start * float(kSampleRate)); i < out.size(); ++i) {
        const float t = TimeOf(i) - start;
        const float noise = Hash(int(i), 7, seed) * 2.0f - 1.0f;
        const float k = Clamp01(cutoff(t));
        low += k * (noise - low);
        lower += k * (low - lower);
        // The difference of two low-passes: a band around the cut-off, no rumble under it.
        out[i] += amplitude(t) * (low - 0.6f * lower) * 2.0f;
    }
}

float Semitones(float hertz, int steps) {
    return hertz * std::pow(2.0f, float(steps) / 12.0f);
}

}  // namespace

std::vector<float> BallSpring() {
    constexpr float kLength = 0.12f;
    std::vector<float> out = Silence(kLength);
    // The wobble of the pitch is what makes it a spring rather than a beep.
    auto pitch = [](float t) {
        const float glide = 250.0f + 110.0f * std::exp(-t / 0.03f);
        const float wobble = 1.0f + 0.09f * std::sin(kTau * 26.0f * t) * std::exp(-t / 0.05f);
        return glide * wobble;
    };
    AddTone(out, 0.0f, pitch, [](float t) { return Envelope(t, 0.004f, 0.035f, kLength); });
    AddTone(
        out, 0.0f, [&](float t) { return 2.0f * pitch(t); },
        [](float t) { return 0.18f * Envelope(t, 0.003f, 0.018f, kLength); });
    // A muffled thump under the tone gives the contact some weight.
    AddTone(
        out, 0.0f, [](float t) { return 140.0f - 300.0f * t; },
        [](float t) { return 0.35f * Envelope(t, 0.002f, 0.012f, kLength); });
    Normalise(out, 0.35f);
    return out;
}

std::vector<float> BallBoom() {
    constexpr float kLength = 0.25f;
    std::vector<float> out = Silence(kLength);
    // The pop: a burst of softened noise and a quick falling bloop.
    float smooth = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float noise = Hash(int(i), 3, 2048U) * 2.0f - 1.0f;
        smooth += 0.35f * (noise - smooth);
        out[i] += 0.45f * smooth * Envelope(t, 0.001f, 0.007f, kLength);
    }
    AddTone(
        out, 0.0f, [](float t) { return 520.0f + 700.0f * std::exp(-t / 0.012f); },
        [](float t) { return 0.6f * Envelope(t, 0.001f, 0.02f, kLength); });
    // The chime: E6 then B6, a rising fifth, each with a couple of bell-like partials.
    auto bell = [&](float start, float hertz, float gain) {
        const float length = kLength - start;
        const float partials[][2] = {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.01f, 0.12f}, {4.2f, 0.05f}};
        for (const auto& partial : partials) {
            // Named copies: clang 14 cannot capture structured bindings in a lambda.
            const float ratio = partial[0];
            const float level = partial[1];
            AddTone(
                out, start, [=](float) { return hertz * ratio; },
                [=](float t) {
                    return gain * level * Envelope(t, 0.002f, 0.07f / ratio + 0.02f, length);
                });
        }
    };
    bell(0.012f, 1318.5f, 0.5f);
    bell(0.07f, 1975.5f, 0.42f);
    Normalise(out, 0.8f);
    return out;
}

std::vector<float> UiClick() {
    constexpr float kLength = 0.06f;
    std::vector<float> out = Silence(kLength);
    AddTone(
        out, 0.0f, [](float t) { return 1500.0f - 4000.0f * t; },
        [](float t) { return Envelope(t, 0.001f, 0.01f, kLength); });
    AddNoise(
        out, 0.0f, 11U, [](float) { return 0.5f; },
        [](float t) { return 0.25f * Envelope(t, 0.0005f, 0.003f, kLength); });
    Normalise(out, 0.4f);
    return out;
}

std::vector<float> UiRefused() {
    constexpr float kLength = 0.32f;
    std::vector<float> out = Silence(kLength);
    // Two low, dull notes falling a tone: "uh-uh".
    AddSoftNote(out, 0.0f, 233.1f, 1.0f, 0.006f, 0.06f, 0.13f);
    AddSoftNote(out, 0.15f, 207.7f, 1.0f, 0.006f, 0.07f, 0.17f);
    Normalise(out, 0.55f);
    return out;
}

std::vector<float> ShopBuy() {
    constexpr float kLength = 0.6f;
    std::vector<float> out = Silence(kLength);
    // A coin: a bright pair a fourth apart, the second ringing on.
    AddBell(out, 0.0f, 987.8f, 0.6f, 0.05f);
    AddBell(out, 0.07f, 1318.5f, 0.8f, 0.25f);
    AddNoise(
        out, 0.0f, 5U, [](float) { return 0.9f; },
        [](float t) { return 0.15f * Envelope(t, 0.0005f, 0.004f, kLength); });
    Normalise(out, 0.6f);
    return out;
}

std::vector<float> DialTick() {
    constexpr float kLength = 0.03f;
    std::vector<float> out = Silence(kLength);
    // A wooden peg flicking past the pointer.
    AddTone(
        out, 0.0f, [](float) { return 2100.0f; },
        [](float t) { return Envelope(t, 0.0005f, 0.004f, kLength); });
    AddTone(
        out, 0.0f, [](float) { return 820.0f; },
        [](float t) { return 0.6f * Envelope(t, 0.0005f, 0.006f, kLength); });
    Normalise(out, 0.3f);
    return out;
}

std::vector<float> DialPrize() {
    constexpr float kLength = 1.1f;
    std::vector<float> out = Silence(kLength);
    // C E G C' E': a bright arpeggio up, the top ringing.
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f};
    for (int i = 0; i < 5; ++i)
        AddBell(out, 0.075f * float(i), notes[i], i == 4 ? 0.9f : 0.6f, i == 4 ? 0.45f : 0.18f);
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> BarrierOpen() {
    constexpr float kLength = 0.9f;
    std::vector<float> out = Silence(kLength);
    // The planks swing away: a whoosh that rises and fades, over a soft wooden knock.
    AddNoise(
        out, 0.0f, 21U, [](float t) { return 0.05f + 0.5f * t; },
        [](float t) { return 0.7f * Envelope(t, 0.25f, 0.25f, kLength); });
    AddTone(
        out, 0.0f, [](float t) { return 180.0f - 80.0f * t; },
        [](float t) { return 0.8f * Envelope(t, 0.002f, 0.05f, kLength); });
    AddBell(out, 0.3f, 587.3f, 0.35f, 0.3f);
    AddBell(out, 0.38f, 880.0f, 0.3f, 0.35f);
    Normalise(out, 0.65f);
    return out;
}

std::vector<float> GradeUp() {
    constexpr float kLength = 1.2f;
    std::vector<float> out = Silence(kLength);
    // A small fanfare: G C E G, the last held, on soft brass-like notes with a bell on top.
    const float notes[] = {392.0f, 523.3f, 659.3f, 784.0f};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.09f * float(i);
        const float length = i == 3 ? kLength - start : 0.12f;
        AddSoftNote(out, start, notes[i], 0.7f, 0.01f, i == 3 ? 0.35f : 0.08f, length);
    }
    AddBell(out, 0.27f, 1568.0f, 0.35f, 0.4f);
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> GameOver() {
    constexpr float kLength = 1.6f;
    std::vector<float> out = Silence(kLength);
    // Three slow notes falling through a minor chord: G, E flat, C, the last long and low.
    const float notes[] = {392.0f, 311.1f, 261.6f};
    for (int i = 0; i < 3; ++i) {
        const float start = 0.28f * float(i);
        const float length = i == 2 ? kLength - start : 0.3f;
        AddSoftNote(out, start, notes[i], 0.8f, 0.02f, i == 2 ? 0.45f : 0.15f, length);
        AddSoftNote(out, start, notes[i] / 2.0f, 0.35f, 0.02f, i == 2 ? 0.45f : 0.15f, length);
    }
    Normalise(out, 0.65f);
    return out;
}

std::vector<float> Continue() {
    constexpr float kLength = 0.75f;
    std::vector<float> out = Silence(kLength);
    // A lift: a rising sweep into two hopeful notes.
    AddTone(
        out, 0.0f, [](float t) { return 300.0f + 1400.0f * t; },
        [](float t) { return 0.35f * Envelope(t, 0.05f, 0.08f, 0.3f); });
    AddBell(out, 0.2f, Semitones(523.3f, 0), 0.6f, 0.15f);
    AddBell(out, 0.3f, Semitones(523.3f, 7), 0.7f, 0.3f);
    Normalise(out, 0.6f);
    return out;
}

std::vector<float> JokerHit() {
    constexpr float kLength = 0.7f;
    std::vector<float> out = Silence(kLength);
    // Magic: a quick glissando up and a shimmer of high bells.
    AddTone(
        out, 0.0f, [](float t) { return 600.0f * std::pow(4.0f, std::min(t, 0.15f) / 0.15f); },
        [](float t) { return 0.4f * Envelope(t, 0.01f, 0.08f, 0.25f); });
    const int steps[] = {0, 4, 7, 12, 16};
    for (int i = 0; i < 5; ++i)
        AddBell(out, 0.1f + 0.04f * float(i), Semitones(1046.5f, steps[i]), 0.35f, 0.2f);
    Normalise(out, 0.6f);
    return out;
}

std::vector<float> ShuffleBlast() {
    constexpr float kLength = 0.9f;
    std::vector<float> out = Silence(kLength);
    // A soft, deep boom: a falling sine for the body, a noise burst for the air pushed away.
    AddTone(
        out, 0.0f, [](float t) { return 40.0f + 90.0f * std::exp(-t / 0.08f); },
        [](float t) { return Envelope(t, 0.003f, 0.22f, kLength); });
    AddNoise(
        out, 0.0f, 31U, [](float t) { return 0.35f * std::exp(-t / 0.15f) + 0.02f; },
        [](float t) { return 0.8f * Envelope(t, 0.002f, 0.12f, kLength); });
    Normalise(out, 0.75f);
    return out;
}

std::vector<float> ClassicSlide() {
    constexpr float kLength = 0.14f;
    std::vector<float> out = Silence(kLength);
    // Tiles sliding: a short, soft swish.
    AddNoise(
        out, 0.0f, 41U, [](float t) { return 0.15f + 1.5f * t; },
        [](float t) { return Envelope(t, 0.03f, 0.04f, kLength); });
    Normalise(out, 0.3f);
    return out;
}

std::vector<float> ClassicMerge() {
    constexpr float kLength = 0.3f;
    std::vector<float> out = Silence(kLength);
    // Two tiles joining: a wooden marimba-like knock with a fifth above.
    AddBell(out, 0.0f, 659.3f, 0.7f, 0.09f);
    AddBell(out, 0.03f, 987.8f, 0.45f, 0.08f);
    AddTone(
        out, 0.0f, [](float t) { return 260.0f - 200.0f * t; },
        [](float t) { return 0.4f * Envelope(t, 0.001f, 0.02f, kLength); });
    Normalise(out, 0.6f);
    return out;
}

}  // namespace artgen
