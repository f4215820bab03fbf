#include "engine/core/FileWriter.h"

#include <algorithm>
#include <cstdio>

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

FileWriter::FileWriter() : m_thread([this] { Loop(); }) {}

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
        }
    }
    m_wake.notify_one();
    return serial;
}

void FileWriter::Flush() {
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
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

void FileWriter::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, and nothing is left
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();

        WriteResult result;
        result.path = job.path;
        result.serial = job.serial;
        result.ok = WriteFileAtomically(job.path, job.content, &result.error);

        lock.lock();
        m_busy = false;
        m_finished.push_back(Finished{std::move(job.done), std::move(result)});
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
