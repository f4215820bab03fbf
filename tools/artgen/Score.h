// A piece of music as notes for a General MIDI synthesizer: the instruments on their channels
// and every note with its start and length in beats. A score is one loop: it repeats after
// `bars` bars, and no note may sound past that point.
#pragma once

#include <vector>

namespace artgen {

struct Instrument {
    int channel = 0;
    int program = 0;  // General MIDI program, from 0
    int volume = 100;
    int pan = 64;     // 0 left, 64 middle, 127 right
    int reverb = 40;  // send, 0 to 127
};

struct Note {
    double beat = 0.0;    // start, in beats from the top of the loop
    double length = 1.0;  // in beats
    int channel = 0;
    int key = 60;  // MIDI key, 60 middle C
    int velocity = 80;
};

struct Score {
    double beatsPerMinute = 80.0;
    int beatsPerBar = 4;
    int bars = 0;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;

    double SecondsPerBeat() const { return 60.0 / beatsPerMinute; }
    double Beats() const { return double(bars * beatsPerBar); }
    double Seconds() const { return Beats() * SecondsPerBeat(); }
};

}  // namespace artgen
