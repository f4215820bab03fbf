#include "tools/artgen/Music.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "tools/artgen/SynthRender.h"

namespace artgen {
namespace {

// General MIDI programs (numbered from 0).
constexpr int kElectricPiano = 4, kVibraphone = 11, kMarimba = 12, kNylonGuitar = 24;
constexpr int kFingeredBass = 33, kStrings = 48, kFlute = 73, kWarmPad = 89;

// Scale steps of the major scale, in semitones from the key note.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// A chord as scale degrees from 0 (the key's chord) upwards, its tones stacked in thirds.
struct Chord {
    int degree;
    bool seventh;
};

int ScaleKey(int root, int step) {
    const int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
    return root + 12 * octave + kMajor[std::size_t(step - 7 * octave)];
}

// The chord's tones as scale steps (root, third, fifth and maybe seventh).
std::vector<int> ChordSteps(Chord c) {
    std::vector<int> steps{c.degree, c.degree + 2, c.degree + 4};
    if (c.seventh) steps.push_back(c.degree + 6);
    return steps;
}

// A small repeatable generator for the tune's choices.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed) {}
    int Below(int n) {
        m_state = m_state * 1664525U + 1013904223U;
        return int((m_state >> 8) % std::uint32_t(n));
    }

private:
    std::uint32_t m_state;
};

// Rhythms of one bar of tune, as note lengths in beats (a negative length is a rest).
const std::vector<std::vector<double>> kRhythms{{2.0, 1.0, 1.0}, {1.0, 1.0, 2.0},       {3.0, 1.0},
                                                {1.5, 0.5, 2.0}, {-1.0, 1.0, 1.0, 1.0}, {4.0},
                                                {-2.0, 1.0, 1.0}};

// One bar of tune over `chord`: a walk through the scale that starts and ends on chord tones and
// moves by steps, so it sings rather than jumps. `last` carries the tune's step between bars.
void TuneBar(Score& s, int bar, Chord chord, int root, int channel, int velocity, Dice& dice,
             int& last, bool closing) {
    const auto& rhythm =
        closing ? kRhythms[5] : kRhythms[std::size_t(dice.Below(int(kRhythms.size())))];
    const std::vector<int> tones = ChordSteps(chord);
    double beat = double(bar * s.beatsPerBar);
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        const double length = rhythm[i];
        if (length < 0.0) {
            beat -= length;
            continue;
        }
        const bool onChord = i == 0 || i + 1 == rhythm.size();
        int step = last;
        if (onChord) {
            // The chord tone nearest the last note, in the tune's range.
            int best = last, bestDistance = 99;
            for (int t : tones)
                for (int octave : {7, 14}) {
                    const int candidate = t % 7 + octave;
                    const int d = std::abs(candidate - last) + dice.Below(2);
                    if (d < bestDistance) best = candidate, bestDistance = d;
                }
            step = best;
        } else {
            step = last + (dice.Below(2) == 0 ? -1 : 1) * (1 + dice.Below(2) * dice.Below(2));
        }
        step = std::clamp(step, 5, 16);
        s.notes.push_back(
            {beat, length * 0.95, channel, ScaleKey(root, step), velocity - 6 + dice.Below(12)});
        last = step;
        beat += length;
    }
}

// The chord held as a pad through the bar, voiced close under middle C.
void PadBar(Score& s, int bar, Chord chord, int root, int channel, int velocity) {
    for (int step : ChordSteps(chord))
        s.notes.push_back({double(bar * s.beatsPerBar), double(s.beatsPerBar), channel,
                           ScaleKey(root, step % 7 - 7), velocity});
}

void BassBar(Score& s, int bar, Chord chord, int root, int channel, const std::vector<double>& at,
             int velocity) {
    for (std::size_t i = 0; i < at.size(); ++i) {
        const double next = i + 1 < at.size() ? at[i + 1] : double(s.beatsPerBar);
        // The fifth on the off-beats gives the line a little movement.
        const int step = i % 2 == 0 ? chord.degree : chord.degree + 4;
        s.notes.push_back({bar * s.beatsPerBar + at[i], (next - at[i]) * 0.9, channel,
                           ScaleKey(root, step % 7 - 14), velocity});
    }
}

// Broken chords in even notes of `beats` each, up and back down.
void ArpeggioBar(Score& s, int bar, Chord chord, int root, int channel, double beats,
                 int velocity) {
    std::vector<int> tones = ChordSteps(chord);
    tones.push_back(tones.front() + 7);
    std::vector<int> order(tones.begin(), tones.end());
    for (std::size_t i = tones.size() - 2; i >= 1; --i)
        order.push_back(tones[i]);
    const int count = int(double(s.beatsPerBar) / beats);
    // Short notes ring on a little into the next; none past the bar's end.
    const double length = beats < 1.0 ? beats * 1.6 : beats;
    for (int i = 0; i < count; ++i) {
        const int step = order[std::size_t(i) % order.size()] % 14;
        const double start = i * beats;
        s.notes.push_back({bar * s.beatsPerBar + start,
                           std::min(length, double(s.beatsPerBar) - start), channel,
                           ScaleKey(root, step), velocity - (i % 2) * 8});
    }
}

}  // namespace

Score HomeScore() {
    Score s;
    s.beatsPerMinute = 72.0;
    s.bars = 20;  // 66.7 s
    constexpr int kPad = 0, kPiano = 1, kBass = 2, kTune = 3;
    s.instruments = {{kPad, kWarmPad, 70, 64, 70},
                     {kPiano, kElectricPiano, 80, 44, 60},
                     {kBass, kFingeredBass, 85, 64, 30},
                     {kTune, kFlute, 72, 84, 70}};
    constexpr int kRoot = 62;  // D major
    const std::array<Chord, 4> cycle{Chord{0, true}, Chord{5, true}, Chord{3, true},
                                     Chord{4, false}};
    Dice dice(20240601U);
    int last = 9;
    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord chord = cycle[std::size_t(bar % 4)];
        PadBar(s, bar, chord, kRoot, kPad, 60);
        ArpeggioBar(s, bar, chord, kRoot, kPiano, 1.0, 62);
        BassBar(s, bar, chord, kRoot, kBass, {0.0, 2.5}, 70);
        // The tune rests for the first and last cycle, so the loop breathes where it joins.
        if (bar >= 4 && bar < 16) TuneBar(s, bar, chord, kRoot, kTune, 70, dice, last, bar == 15);
    }
    return s;
}

Score PlayScore() {
    Score s;
    s.beatsPerMinute = 88.0;
    s.bars = 24;  // 65.5 s
    constexpr int kMarimbaCh = 0, kGuitar = 1, kBass = 2, kTune = 3, kPad = 4;
    s.instruments = {{kMarimbaCh, kMarimba, 78, 40, 40},
                     {kGuitar, kNylonGuitar, 72, 88, 45},
                     {kBass, kFingeredBass, 85, 64, 25},
                     {kTune, kVibraphone, 82, 70, 60},
                     {kPad, kStrings, 48, 64, 80}};
    constexpr int kRoot = 65;  // F major
    const std::array<Chord, 8> cycle{Chord{0, false}, Chord{2, true}, Chord{3, false},
                                     Chord{0, false}, Chord{5, true}, Chord{3, true},
                                     Chord{1, true},  Chord{4, false}};
    Dice dice(20240817U);
    int last = 11;
    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord chord = cycle[std::size_t(bar % 8)];
        ArpeggioBar(s, bar, chord, kRoot, kMarimbaCh, 0.5, 64);
        for (double beat : {1.0, 3.0})
            for (int step : ChordSteps(chord))
                s.notes.push_back(
                    {bar * s.beatsPerBar + beat, 0.9, kGuitar, ScaleKey(kRoot, step % 7), 52});
        BassBar(s, bar, chord, kRoot, kBass, {0.0, 1.5, 2.0, 3.5}, 72);
        PadBar(s, bar, chord, kRoot, kPad, 50);
        if (bar >= 8) TuneBar(s, bar, chord, kRoot, kTune, 74, dice, last, bar == s.bars - 1);
    }
    return s;
}

Stereo HomeMusic() {
    return RenderLoop(HomeScore(), ARTGEN_SOUNDFONT, 0.6f);
}

Stereo PlayMusic() {
    return RenderLoop(PlayScore(), ARTGEN_SOUNDFONT, 0.6f);
}

}  // namespace artgen
