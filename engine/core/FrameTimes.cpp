/*
 * Records each frame's end, work time and interval in a bounded ring, and formats the kept ones as
 * text for a file. Add must be called in frame order, since each interval is measured from the end
 * passed to the call before.
 */
#include "engine/core/FrameTimes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/FileReplacement.h"

namespace engine {
namespace {

// Taken while the program's statics are made, before main: the origin of every Now().
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

constexpr double kMs = 1000.0;

}  // namespace

// At least one slot, since Add takes a remainder by m_max and overwrites an existing entry once
// full.
FrameTimes::FrameTimes(std::size_t maxFrames) : m_max(std::max<std::size_t>(maxFrames, 1)) {}

double FrameTimes::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_programStart).count();
}

void FrameTimes::Add(double start, double end) {
    // Negative spans are clamped to 0, which leaves a negative interval free to mean "no previous
    // frame".
    Frame f{end, static_cast<float>(std::max(0.0, end - start)),
            m_lastEnd < 0.0 ? -1.0f : static_cast<float>(std::max(0.0, end - m_lastEnd))};
    m_lastEnd = end;
    ++m_total;
    if (m_frames.size() < m_max) {
        m_frames.push_back(f);
        return;
    }
    // m_next is the oldest frame, so it is the one overwritten.
    m_frames[m_next] = f;
    m_next = (m_next + 1) % m_max;
}

std::string FrameTimes::Text() const {
    const std::uint64_t dropped = m_total - m_frames.size();
    std::string text =
        "# frame end_ms work_ms interval_ms (end: since the program started; work: from the "
        "frame's start to after its present, without the wait for the next frame; interval: "
        "present to present)";
    if (dropped > 0)
        text.append("; the first ").append(std::to_string(dropped)).append(" frames were dropped");
    text += '\n';
    text.reserve(text.size() + m_frames.size() * 32);
    char line[96];
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        // Until the ring is full m_next is 0 and this is plain order. With 3 slots and 5 frames,
        // the slots hold frames 3, 4, 2 and m_next is 2: i = 0 reads slot 2, numbered 2 dropped +
        // 0 = 2.
        const Frame& f = m_frames[(m_next + i) % m_frames.size()];
        const auto number = static_cast<unsigned long long>(dropped + i);
        int n = 0;
        if (f.interval < 0.0f)
            n = std::snprintf(line, sizeof line, "%llu %.3f %.3f -\n", number, f.end * kMs,
                              f.work * kMs);
        else
            n = std::snprintf(line, sizeof line, "%llu %.3f %.3f %.3f\n", number, f.end * kMs,
                              f.work * kMs, f.interval * kMs);
        if (n > 0)
            text.append(line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line));
    }
    return text;
}

bool FrameTimes::Write(const std::filesystem::path& path, std::string* error) const {
    FileReplacement file(path, FileReplacement::Links::Follow, FileReplacement::Devices::WriteInto);
    // Stops at the first failing step, so the text is not even built when the file could not be
    // prepared.
    if (file.Ok() && file.Write(Text()) && file.Commit()) return true;
    if (error) *error = file.Error().message;
    return false;
}

}  // namespace engine
