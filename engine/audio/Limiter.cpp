#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// 1.5 ms: long enough to bring the gain down before a hit's first peak, too short to hear as
// latency.
constexpr float kLookAheadSeconds = 0.0015f;
// Back up over a tenth of a second: quicker pumps audibly, slower leaves a hole after a hit.
constexpr float kReleaseSeconds = 0.1f;

float PerFrame(float seconds, int sampleRate) {
    return 1.0f - std::exp(-1.0f / (seconds * float(sampleRate)));
}

}  // namespace

Limiter::Limiter(int sampleRate, int channels)
    : m_channels(std::max(1, channels)),
      m_lookAhead(std::max(1, int(std::lround(kLookAheadSeconds * float(sampleRate))))),
      // The gain has about a quarter of the look-ahead to fall: it is nearly down when the peak
      // comes out, and the knee takes the rest.
      m_attack(PerFrame(kLookAheadSeconds / 4.0f, sampleRate)),
      m_release(PerFrame(kReleaseSeconds, sampleRate)) {
    Reset();
}

void Limiter::Reset() {
    m_delay.assign(std::size_t(m_lookAhead) * std::size_t(m_channels), 0.0f);
    m_needed.assign(std::size_t(m_lookAhead), 1.0f);
    m_at = 0;
    m_gain = 1.0f;
}

// The smallest gain any frame from now to the end of the look-ahead needs.
float Limiter::RequiredGain() const {
    return *std::min_element(m_needed.begin(), m_needed.end());
}

// Identity below the threshold; above it, bends smoothly toward the ceiling and never reaches it.
float Limiter::SoftKnee(float x) {
    const float a = std::abs(x);
    if (a <= kThreshold) return x;
    const float room = kCeiling - kThreshold;
    const float bent = kThreshold + room * std::tanh((a - kThreshold) / room);
    return std::copysign(std::min(bent, kCeiling * 0.9999f), x);
}

void Limiter::Process(float* samples, std::size_t frames) {
    const auto channels = std::size_t(m_channels);
    const std::size_t ring = m_needed.size();
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(frame[c] * m_inputGain));
        // The slot of the oldest frame, which goes out now, takes the newest.
        float* slot = m_delay.data() + m_at * channels;
        m_needed[m_at] = peak > kThreshold ? kThreshold / peak : 1.0f;
        const float target = RequiredGain();
        m_gain += (target - m_gain) * (target < m_gain ? m_attack : m_release);
        for (std::size_t c = 0; c < channels; ++c) {
            const float out = slot[c];
            slot[c] = frame[c] * m_inputGain;
            frame[c] = SoftKnee(out * m_gain);
        }
        m_at = (m_at + 1) % ring;
    }
}

void Limiter::Process(std::int16_t* samples, std::size_t frames) {
    const std::size_t count = frames * std::size_t(m_channels);
    m_scratch.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_scratch[i] = float(samples[i]) / 32768.0f;
    Process(m_scratch.data(), frames);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = std::int16_t(std::lround(m_scratch[i] * 32767.0f));
}

}  // namespace engine
