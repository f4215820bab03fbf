// The last stage of the mix: a look-ahead peak limiter that keeps every sample below full scale.
//
// The mixer adds the music and every playing effect together; a merge cascade over the music
// adds up to more than the sample format holds, and a sum cut off at full scale is heard as a
// crackle. The limiter sees each frame `lookAhead` frames before it lets it out, lowers the gain
// smoothly before a peak arrives and raises it slowly after, so a loud moment gets quieter
// instead of distorted. A last soft knee catches anything the gain ride missed: no output sample
// reaches `kCeiling`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Limiter {
public:
    // The loudest output sample, as a share of full scale.
    static constexpr float kCeiling = 0.97f;
    // Where the gain ride aims peaks: a little under the ceiling, for the knee to have room.
    static constexpr float kThreshold = 0.89f;

    Limiter(int sampleRate, int channels);

    // Gain applied before limiting (the master volume, and the mixer's headroom made up).
    void SetInputGain(float gain) { m_inputGain = gain; }
    float InputGain() const { return m_inputGain; }
    int Channels() const { return m_channels; }
    int LookAheadFrames() const { return m_lookAhead; }
    // The gain the ride applies now (1 when nothing is being held down).
    float CurrentGain() const { return m_gain; }

    // Interleaved samples, in place. The output is the input delayed by LookAheadFrames().
    void Process(float* samples, std::size_t frames);
    void Process(std::int16_t* samples, std::size_t frames);
    void Reset();

private:
    float RequiredGain() const;
    static float SoftKnee(float x);

    int m_channels;
    int m_lookAhead;
    float m_attack;   // per-frame share of the way the gain moves down
    float m_release;  // per-frame share of the way it moves back up
    float m_inputGain = 1.0f;
    float m_gain = 1.0f;
    // The frames waiting to go out (a ring of m_lookAhead frames) and each one's needed gain.
    std::vector<float> m_delay;
    std::vector<float> m_needed;
    std::size_t m_at = 0;
    std::vector<float> m_scratch;
};

}  // namespace engine
