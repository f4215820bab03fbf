/*
 * Runs two task queues, one for the library's own thread and one that the application drains
 * itself, and holds the journal and text helpers the entry points use. PostWork starts the thread
 * when first needed, and WorkLoop runs its tasks in order. PostApp stores a task and calls the
 * application's request function; the application answers by calling DispatchApp on its thread.
 * Each queue has its own mutex, which is released while tasks run.
 */
#include "Runtime.h"

#include <charconv>
#include <cstdlib>
#include <future>

namespace vexo_impl {

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::~Runtime() {
    {
        // Set under the lock, so the thread cannot miss the change between testing its condition
        // and going to sleep.
        std::lock_guard lock(m_workMutex);
        m_stop = true;
    }
    m_workCv.notify_all();
    // Work already posted (log lines, analytics) is finished before the library goes away.
    if (m_thread.joinable()) m_thread.join();
}

// Call with m_workMutex held. Once m_stop is set no new thread is started.
void Runtime::EnsureThread() {
    if (!m_thread.joinable() && !m_stop) m_thread = std::thread([this] { WorkLoop(); });
}

void Runtime::PostWork(Task task) {
    {
        std::lock_guard lock(m_workMutex);
        EnsureThread();
        m_work.push_back(std::move(task));
    }
    m_workCv.notify_one();
}

void Runtime::WorkLoop() {
    std::unique_lock lock(m_workMutex);
    while (true) {
        m_workCv.wait(lock, [this] { return m_stop || !m_work.empty(); });
        if (m_work.empty()) return;  // stopping, and nothing left to do
        Task task = std::move(m_work.front());
        m_work.pop_front();
        // Released while the task runs, so that the task can post more work and other threads need
        // not wait for it.
        lock.unlock();
        Guarded("library thread", [&] { task(); });
        lock.lock();
    }
}

// The queue is first in, first out, so the marker runs after everything posted earlier. Calling
// this on the library thread would wait for itself forever.
void Runtime::Flush() {
    std::promise<void> done;
    std::future<void> waited = done.get_future();
    PostWork([&done] { done.set_value(); });
    waited.wait();
}

void Runtime::PostApp(Task task) {
    {
        std::lock_guard lock(m_appMutex);
        m_app.push_back(std::move(task));
    }
    Request();
}

void Runtime::Request() {
    // Loaded once into a local, so a change by another thread cannot turn it null between the test
    // and the call.
    if (Vexo_RequestAppThreadFunc request = m_request.load()) request();
}

void Runtime::SetRequestFunc(Vexo_RequestAppThreadFunc func) {
    // Stored before the queue is checked: a task posted at the same moment is either seen below or
    // its own Request sees the new function.
    m_request.store(func);
    bool pending = false;
    {
        std::lock_guard lock(m_appMutex);
        pending = !m_app.empty();
    }
    // Work that waited for a request function is asked for now.
    if (pending) Request();
}

void Runtime::DispatchApp() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(m_appMutex);
        // Takes the whole queue at once; tasks posted while the batch runs wait for the next
        // dispatch.
        batch.swap(m_app);
    }
    for (Task& task : batch)
        Guarded("app-thread work", [&] { task(); });
}

std::optional<std::filesystem::path> Runtime::DataDir() {
    const char* dir = std::getenv("VEXO_DATA_DIR");
    if (!dir || !*dir) return std::nullopt;
    std::filesystem::path path(dir);
    // A relative path counts as no data folder, since it would depend on the working directory.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// ---- Journal ---------------------------------------------------------------------------------

namespace {

struct JournalState {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::atomic<bool> enabled{false};
};

JournalState& JournalData() {
    static JournalState state;
    return state;
}

}  // namespace

void Journal::SetEnabled(bool on) {
    JournalData().enabled.store(on);
}

bool Journal::Enabled() {
    return JournalData().enabled.load();
}

// Does not test Enabled itself; callers do that first, which also saves building the line.
void Journal::Add(std::string line) {
    JournalState& s = JournalData();
    std::lock_guard lock(s.mutex);
    s.lines.push_back(std::move(line));
}

std::string Journal::TakeIfFits(std::size_t room) {
    JournalState& s = JournalData();
    std::lock_guard lock(s.mutex);
    std::string text;
    for (const std::string& l : s.lines) {
        text += l;
        text += '\n';
    }
    // The text is returned either way, but the lines are dropped only if it fits: "ab" and "c"
    // make 5 bytes, so room 5 clears them and room 4 keeps them for another try.
    if (text.size() <= room) s.lines.clear();
    return text;
}

void Journal::Clear() {
    JournalState& s = JournalData();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

// ---- Helpers ---------------------------------------------------------------------------------

std::string Arg(const char* s) {
    if (!s) return "<null>";
    std::string out;
    for (const char* p = s; *p; ++p) {
        switch (*p) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            // The backslash is escaped too, so a typed backslash followed by t differs from a real
            // tab.
            case '\\':
                out += "\\\\";
                break;
            default:
                out += *p;
        }
    }
    return out;
}

std::string Arg(int32_t v) {
    return std::to_string(v);
}

std::string Arg(double v) {
    char buf[64];
    // Gives the shortest digits that read back as the same value, whatever the locale: 0.1 stays
    // "0.1".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

std::string Arg(float v) {
    char buf[64];
    // Formatted as a float, since 0.1f widened to double would print as 0.10000000149011612.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

void CopyOut(std::string_view text, char* buffer, int32_t size) {
    if (!buffer || size < 1) return;
    // One byte is kept for the terminator. With size 4, "abé" (4 bytes) gives n = 3, which points
    // at the second byte of é, so the loop steps back to 2 and "ab" is copied.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    // Back off to the start of a character: never leave half of a multi-byte sequence.
    if (n < text.size()) {
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    text.copy(buffer, n);
    buffer[n] = '\0';
}

void ReportInternalError(const char* where, const char* what) {
    std::fprintf(stderr, "vexo: internal error in %s: %s\n", where, what);
}

}  // namespace vexo_impl
