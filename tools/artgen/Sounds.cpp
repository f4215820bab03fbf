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

}  // namespace artgen
