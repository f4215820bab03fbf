/*
 * Reads whole files and replaces them so that a reader finds either the old text or the new, never
 * a part. New text goes to a randomly named temporary beside the target, is flushed, and is then
 * renamed over it; a sweep removes temporaries that an interrupted write left behind. Failures
 * travel as a FileError holding the errno. A process-wide, mutex-guarded table of injected errors
 * and a flush delay is consulted along the way, so failing or slow disks can be simulated from any
 * thread.
 */
#include "engine/core/Files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Temporary files are "<name>.tmp-XXXXXX"; older builds used "<name>.tmp".
constexpr std::string_view kTempTag = ".tmp";
// Shared by RandomSuffix and IsTemporaryOf: after a change here, leftovers with a suffix of the
// old length are no longer recognised and stay on disk.
constexpr std::size_t kSuffixLength = 6;
// Links are followed at most this deep, as the kernel does.
constexpr int kMaxLinks = 40;

struct Faults {
    std::mutex mutex;
    std::map<std::string, int> reads;
    std::map<std::string, int> writes;
    std::atomic<long long> flushDelayMicros{0};
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

// Returns 0 for no fault. Keys are normalised by text alone, so "a/./b" finds a fault set for
// "a/b", but a link and its target remain different keys.
int InjectedError(std::map<std::string, int> Faults::*which, const fs::path& path) {
    Faults& f = TheFaults();
    std::lock_guard lock(f.mutex);
    const auto& map = f.*which;
    if (map.empty()) return 0;
    auto it = map.find(path.lexically_normal().string());
    return it == map.end() ? 0 : it->second;
}

// An error of 0 removes the entry instead of storing it, which lets InjectedError use 0 for
// "none".
void SetFault(std::map<std::string, int> Faults::*which, const fs::path& path, int error) {
    Faults& f = TheFaults();
    std::lock_guard lock(f.mutex);
    const std::string key = path.lexically_normal().string();
    if (error == 0)
        (f.*which).erase(key);
    else
        (f.*which)[key] = error;
}

FileError MakeError(const std::string& what, int code) {
    // std::system_category's message is thread-safe, unlike strerror.
    std::string reason = std::system_category().message(code);
    // Braced initialisers are evaluated left to right, so the message has copied the reason before
    // the reason is moved from.
    return FileError{what + ": " + reason, std::move(reason), code};
}

bool Fail(FileError* out, FileError e) {
    if (out) *out = std::move(e);
    return false;
}

// The file a path finally names: links are followed (a relative link from its own folder) up
// to the first name that is not a link, which may not exist yet.
std::optional<fs::path> ResolveLinks(const fs::path& path) {
    fs::path p = path;
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        struct stat st {};
        // A name that does not exist fails lstat and is returned as it stands, which lets a first
        // save through a dangling link create the file the link names.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        // readlink cuts a long target silently, so a result that fills the buffer counts as
        // unusable.
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) return p;
        const fs::path target(std::string(buf, static_cast<std::size_t>(n)));
        // With p "/a/b/link" and the target "../c" this gives "/a/b/../c"; the kernel resolves the
        // dots later.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return std::nullopt;
}

fs::path FolderOf(const fs::path& file) {
    // A bare "save.json" has an empty parent path, which could be neither opened nor listed; "."
    // can.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string RandomSuffix() {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Its own generator: the engine's seeded one must not be disturbed by saves.
    thread_local std::mt19937_64 gen(std::random_device{}() ^
                                     (static_cast<std::uint64_t>(::getpid()) << 32) ^
                                     static_cast<std::uint64_t>(std::time(nullptr)));
    // The array's size counts its terminating zero: 62 characters make 63, so the highest index is
    // 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string s(kSuffixLength, 'x');
    for (char& c : s)
        c = kChars[pick(gen)];
    return s;
}

// For the name "save.json" this accepts "save.json.tmp" and "save.json.tmp-Ab12Cd", but not
// "save.json.tmp-Ab1" or "save.json.bak". The strict length keeps the sweep away from unrelated
// files that merely begin alike.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
    if (entry.size() < name.size() + kTempTag.size() || entry.substr(0, name.size()) != name)
        return false;
    entry.remove_prefix(name.size());
    if (entry.substr(0, kTempTag.size()) != kTempTag) return false;
    entry.remove_prefix(kTempTag.size());
    return entry.empty() || (entry.size() == kSuffixLength + 1 && entry.front() == '-');
}

bool WriteAll(int fd, std::string_view content) {
    std::size_t written = 0;
    while (written < content.size()) {
        // One write may take only part of the text, so each call continues after the bytes already
        // accepted; an interrupted call is repeated.
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool Flush(int fd) {
    if (const long long delay = TheFaults().flushDelayMicros.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
    return ::fsync(fd) == 0;
}

// Makes a rename or a new name in the folder durable. A folder that cannot be opened or synced
// (some file systems refuse) costs only durability against a power cut, never the data.
void SyncFolder(const fs::path& dir) {
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

// A new file, opened exclusively: an existing file or a link at the name is never opened.
int CreateExclusive(const fs::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// A replaced file keeps its permissions (a player's 0600 archive stays private).
void KeepMode(int fd, const fs::path& target) {
    struct stat st {};
    // fchmod sets the bits exactly, whereas the mode given to open is narrowed by the umask.
    // Without a regular file at the target, the new file keeps the mode it was created with.
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
}

}  // namespace

FileRead ReadFile(const fs::path& path) {
    FileRead r;
    auto failed = [&](FileError e) {
        Log::Error("Files: " + e.message);
        r.status = FileRead::Status::Failed;
        r.error = std::move(e);
        return r;
    };
    const std::string what = "cannot read " + path.string();
    if (const int injected = InjectedError(&Faults::reads, path)) {
        struct stat st {};
        // The injected error applies only to a file that exists; a missing one goes on to open and
        // is reported as missing.
        if (::stat(path.c_str(), &st) == 0) return failed(MakeError(what, injected));
    }
    // Non-blocking, so a pipe planted at the name cannot hang the game; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a missing folder on the way to it, is an ordinary outcome: the
        // untouched result is returned and nothing is logged.
        if (errno == ENOENT || errno == ENOTDIR) return r;
        return failed(MakeError(what, errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return failed(MakeError(what, code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (S_ISDIR(st.st_mode)) return failed(MakeError(what, EISDIR));
        return failed(FileError{what + ": not a regular file", "not a regular file", EINVAL});
    }
    std::string text;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // grows or shrinks meanwhile is still read to its actual end.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return failed(MakeError(what, code));
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = FileRead::Status::Ok;
    r.text = std::move(text);
    return r;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    FileRead r = ReadFile(path);
    if (r.status != FileRead::Status::Ok) return std::nullopt;
    return std::move(r.text);
}

// The order matters: the content is flushed before the rename, or a power cut could leave the new
// name on a file whose data never reached the disk. The temporary shares the target's folder
// because rename cannot cross file systems. Links are resolved first, since renaming over a link
// would replace the link itself.
bool WriteFileAtomically(const fs::path& path, std::string_view content, FileError* error) {
    const std::optional<fs::path> resolved = ResolveLinks(path);
    if (!resolved)
        return Fail(error, MakeError("cannot follow the links of " + path.string(), ELOOP));
    const fs::path& target = *resolved;
    // Looked up under the path the caller gave, not the resolved target, so a fault must be set
    // under that same name.
    if (const int injected = InjectedError(&Faults::writes, path))
        return Fail(error, MakeError("cannot write " + target.string(), injected));

    const fs::path dir = FolderOf(target);
    const std::string base = target.filename().string() + std::string(kTempTag) + "-";
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir / (base + RandomSuffix());
        fd = CreateExclusive(temp);
        // Only a name clash is worth another random suffix; any other error would repeat on each
        // attempt.
        if (fd < 0 && errno != EEXIST)
            return Fail(error,
                        MakeError("cannot create a temporary file in " + dir.string(), errno));
    }
    if (fd < 0)
        return Fail(error, MakeError("cannot create a temporary file in " + dir.string(), EEXIST));
    KeepMode(fd, target);

    auto abandon = [&](const std::string& what) {
        // errno is taken before close and unlink can change it.
        const int code = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, MakeError(what, code));
    };
    if (!WriteAll(fd, content)) return abandon("cannot write " + temp.string());
    if (!Flush(fd)) return abandon("cannot flush " + temp.string());
    const int closed = ::close(fd);
    // The descriptor is gone even when close reports an error, so -1 keeps abandon from closing it
    // a second time.
    fd = -1;
    if (closed != 0) return abandon("cannot close " + temp.string());
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return abandon("cannot replace " + target.string());
    SyncFolder(dir);
    return true;
}

// Must not run while a write to the same path is under way: its live temporary matches the pattern
// and would be removed before the rename.
void ClearStaleTemporaries(const fs::path& path) {
    auto clearIn = [](const fs::path& file) {
        const fs::path dir = FolderOf(file);
        const std::string name = file.filename().string();
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path entry = it->path();
            if (!IsTemporaryOf(entry.filename().string(), name)) continue;
            struct stat st {};
            if (::lstat(entry.c_str(), &st) != 0) continue;
            // lstat looks at the entry itself, so a link is unlinked without touching what it
            // points to, and folders are left alone.
            if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
            if (::unlink(entry.c_str()) == 0)
                Log::Info("Files: removed a stale temporary file " + entry.string());
        }
    };
    clearIn(path);
    // Writes put their temporaries beside the resolved target, so for a link that folder is swept
    // as well.
    if (const auto target = ResolveLinks(path); target && *target != path) clearIn(*target);
}

// Writes straight to the final name, which is safe for existing copies because creation is
// exclusive. A second copy within the same second gets "-2" before ".bak", and so on up to "-99";
// after that the call fails.
std::optional<fs::path> KeepDatedCopy(const fs::path& path, std::string_view content,
                                      FileError* error) {
    auto failed = [&](FileError e) -> std::optional<fs::path> {
        Log::Error("Files: " + e.message);
        Fail(error, std::move(e));
        return std::nullopt;
    };
    if (const int injected = InjectedError(&Faults::writes, path))
        return failed(MakeError("cannot keep a copy of " + path.string(), injected));
    const std::time_t secs = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&secs, &local);
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const fs::path dir = FolderOf(path);
    const std::string base = path.filename().string() + "." + stamp;
    for (int n = 1; n < 100; ++n) {
        // Appended piece by piece: on "-" + std::to_string(n), GCC 12 at -O3 warns of an
        // overlapping copy that cannot happen (-Wrestrict, GCC bug 105329).
        std::string name = base;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".bak";
        const fs::path copy = dir / name;
        const int fd = CreateExclusive(copy);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failed(MakeError("cannot create " + copy.string(), errno));
        }
        bool ok = WriteAll(fd, content) && Flush(fd);
        int code = ok ? 0 : errno;
        // A close error counts only if everything before it worked; otherwise the earlier code is
        // the one reported.
        if (::close(fd) != 0 && ok) {
            ok = false;
            code = errno;
        }
        if (!ok) {
            ::unlink(copy.c_str());
            return failed(MakeError("cannot write " + copy.string(), code));
        }
        SyncFolder(dir);
        return copy;
    }
    return failed(MakeError("cannot create a dated copy of " + path.string(), EEXIST));
}

std::uint64_t ContentDigest(std::string_view content) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : content) {
        // Without the cast, a byte such as 0xE9 would be sign-extended where char is signed and
        // flip the upper 56 bits as well, so digests would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

void FileFaults::SetFlushDelay(std::chrono::microseconds delay) {
    TheFaults().flushDelayMicros.store(delay.count(), std::memory_order_relaxed);
}

void FileFaults::FailReads(const fs::path& path, int error) {
    SetFault(&Faults::reads, path, error);
}

void FileFaults::FailWrites(const fs::path& path, int error) {
    SetFault(&Faults::writes, path, error);
}

void FileFaults::Clear() {
    Faults& f = TheFaults();
    std::lock_guard lock(f.mutex);
    f.reads.clear();
    f.writes.clear();
    f.flushDelayMicros.store(0, std::memory_order_relaxed);
}

}  // namespace engine
