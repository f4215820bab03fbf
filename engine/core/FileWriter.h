// Saves the player's files on a thread of its own, so that a slow disk never stalls a frame.
//
// The main thread serializes and hands the text over; the writer writes it atomically
// (WriteFileAtomically). Per file only the newest text waits: a burst of saves while one is
// being written costs one more write, not one per save. Writes come at most once a frame
// (`minGap` apart): on a fast disk, a burst that a slow disk would have merged is merged
// too, instead of each save costing a flush of its own. Results come back on the main thread:
// each frame the engine delivers them (a failure is logged with its path and reason, then the
// write's `done` runs), so callers never see another thread. Everything handed over is on disk
// when Flush returns (it does not wait out the gap), which the engine calls at a scene load,
// when the window closes or the game quits, and when it shuts down.
//
//     engine::FileWriter::Save(dir / "settings.json", text, [](const engine::WriteResult& r) {
//         if (!r.ok) ShowProblem(r.error.reason);
//     });
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"

namespace engine {

struct WriteResult {
    std::filesystem::path path;
    std::uint64_t serial = 0;  // which hand-over this was, counted from 1 per writer
    bool ok = false;
    FileError error;
};

class FileWriter {
public:
    using Done = std::function<void(const WriteResult&)>;

    // One frame at 60 Hz: the file on disk is never more than about a frame behind the game.
    static constexpr std::chrono::milliseconds kDefaultMinGap{16};

    explicit FileWriter(std::chrono::milliseconds minGap = kDefaultMinGap);
    // Writes everything still waiting, delivers the results, then stops the thread.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Hands `content` over to be written to `path`. Text still waiting for the same path is
    // replaced by it, and its `done` is dropped. Returns the hand-over's serial. Main thread.
    std::uint64_t Write(std::filesystem::path path, std::string content, Done done = {});
    // Waits until everything handed over is on disk (or has failed), then delivers. Main thread.
    void Flush();
    // Runs the `done` of every finished write, in order. Main thread, once a frame.
    void DeliverResults();

    // One log line per hand-over (with a digest of the text) and per finished write, for tools
    // that check what was on disk when the game was killed.
    void SetTrace(bool trace) { m_trace = trace; }

    // Hands over to the running engine's writer; without an engine, writes at once and runs
    // `done` before returning.
    static void Save(const std::filesystem::path& path, std::string content, Done done = {});
    // Flush of the running engine's writer, if there is one.
    static void FlushCurrent();

private:
    struct Job {
        std::filesystem::path path;
        std::string content;
        Done done;
        std::uint64_t serial = 0;
    };
    struct Finished {
        Done done;
        WriteResult result;
    };

    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;  // work arrived, or stop
    std::condition_variable m_idle;  // a write finished
    std::deque<Job> m_queue;         // at most one job per path
    std::vector<Finished> m_finished;
    const std::chrono::milliseconds m_minGap;
    std::chrono::steady_clock::time_point m_nextRound{};  // the earliest start of the next round
    int m_flushing = 0;                                   // Flush calls waiting
    bool m_busy = false;
    bool m_stop = false;
    std::uint64_t m_serial = 0;
    bool m_trace = false;
    std::thread m_thread;
};

}  // namespace engine
