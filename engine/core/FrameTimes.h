// How long a run's frames took, for a player to report how the game runs on their machine, and
// for measuring the start: one line a frame, written when the run ends.
//
// A frame's work time runs from its start (before input is read) to the end of its work, after
// the picture was presented (the swap returned); the wait for the next frame (vsync or the
// pacing sleep) is not in it. Its presented interval runs from the previous frame's end to its
// own: present to present. Its end is also given from the program's start, so the first line
// says how long the start took to the first frame.
//
// Memory stays bounded on a long run: the latest kMaxFrames frames are kept (16 bytes each), and
// the header says how many earlier ones were dropped.
//
//     engine::FrameTimes times;
//     const double start = engine::FrameTimes::Now();
//     ... the frame ...
//     times.Add(start, engine::FrameTimes::Now());
//     times.Write("ft.txt", &error);
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class FrameTimes {
public:
    // About 4.8 hours at 60 frames a second, in 16 MB.
    static constexpr std::size_t kMaxFrames = std::size_t{1} << 20;

    explicit FrameTimes(std::size_t maxFrames = kMaxFrames);

    // Seconds of a steady clock since the program started (before main).
    static double Now();

    // One frame that began at `start` and ended at `end` (seconds of Now()).
    void Add(double start, double end);
    // Frames added, and frames kept (the latest of them).
    std::uint64_t Total() const { return m_total; }
    std::size_t Kept() const { return m_frames.size(); }

    // The text of the file: a header comment line (with #), then one line a kept frame, oldest
    // first: the frame's number (from 0), its end since the program started, its work time and
    // its presented interval ("-" for the first frame of the run), in milliseconds.
    std::string Text() const;
    // Writes Text() to `path`, replacing the file whole or not at all (a device or a pipe is
    // written into); false with the reason in `error`.
    bool Write(const std::filesystem::path& path, std::string* error) const;

private:
    struct Frame {
        double end = 0.0;        // seconds since the program started
        float work = 0.0f;       // seconds
        float interval = -1.0f;  // seconds; negative for none
    };

    std::vector<Frame> m_frames;  // a ring once full: m_next is the oldest
    std::size_t m_max;
    std::size_t m_next = 0;
    std::uint64_t m_total = 0;
    double m_lastEnd = -1.0;
};

}  // namespace engine
