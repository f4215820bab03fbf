#include "engine/core/FileWriter.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void Report(const WriteResult& r, bool trace) {
    if (!r.ok)
        Log::Error("Files: " + r.error.message);
    else if (trace)
        Log::Info("Files: save #" + std::to_string(r.serial) + " written " + r.path.string());
}

}  // namespace

FileWriter::FileWriter(std::chrono::milliseconds minGap)
    : m_minGap(minGap), m_thread([this] { Loop(); }) {}

FileWriter::~FileWriter() {
    Flush();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

std::uint64_t FileWriter::Write(std::filesystem::path path, std::string content, Done done) {
    std::uint64_t serial = 0;
    if (m_trace) {
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx",
                      static_cast<unsigned long long>(ContentDigest(content)));
        // Logged before the hand-over, so a tool never sees "written" before "queued".
        Log::Info("Files: save #" + std::to_string(m_serial + 1) + " queued " + path.string() +
                  " fnv1a64=" + digest);
    }
    bool added = false;
    {
        std::lock_guard lock(m_mutex);
        serial = ++m_serial;
        auto same = std::find_if(m_queue.begin(), m_queue.end(),
                                 [&](const Job& j) { return j.path == path; });
        if (same != m_queue.end()) {
            same->content = std::move(content);
            same->done = std::move(done);
            same->serial = serial;
        } else {
            m_queue.push_back(Job{std::move(path), std::move(content), std::move(done), serial});
            added = true;
        }
    }
    // A replaced text changes nothing the writer waits on: it already knows there is work.
    if (added) m_wake.notify_one();
    return serial;
}

void FileWriter::Flush() {
    {
        std::unique_lock lock(m_mutex);
        ++m_flushing;
        m_wake.notify_one();  // a writer waiting out its gap starts now
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        --m_flushing;
    }
    DeliverResults();
}

void FileWriter::DeliverResults() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_finished.empty()) return;
        finished.swap(m_finished);
    }
    for (Finished& f : finished) {
        Report(f.result, m_trace);
        if (f.done) f.done(f.result);
    }
}

// A round writes every file waiting when it starts; texts handed over meanwhile wait for the
// next round, at least `m_minGap` after this one started.
void FileWriter::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, and nothing is left
        // Holds off until the gap has passed, unless somebody waits for the disk.
        m_wake.wait_until(lock, m_nextRound, [this] { return m_stop || m_flushing > 0; });
        m_nextRound = std::chrono::steady_clock::now() + m_minGap;
        std::deque<Job> round;
        round.swap(m_queue);
        m_busy = true;
        lock.unlock();

        std::vector<Finished> finished;
        for (Job& job : round) {
            WriteResult result;
            result.path = job.path;
            result.serial = job.serial;
            result.ok = WriteFileAtomically(job.path, job.content, &result.error);
            finished.push_back(Finished{std::move(job.done), std::move(result)});
        }

        lock.lock();
        m_busy = false;
        m_finished.insert(m_finished.end(), std::make_move_iterator(finished.begin()),
                          std::make_move_iterator(finished.end()));
        m_idle.notify_all();
    }
}

void FileWriter::Save(const std::filesystem::path& path, std::string content, Done done) {
    if (Engine::HasCurrent()) {
        Engine::Current().Writer().Write(path, std::move(content), std::move(done));
        return;
    }
    WriteResult result;
    result.path = path;
    result.ok = WriteFileAtomically(path, content, &result.error);
    Report(result, false);
    if (done) done(result);
}

void FileWriter::FlushCurrent() {
    if (Engine::HasCurrent()) Engine::Current().Writer().Flush();
}

}  // namespace engine
