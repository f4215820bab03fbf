/*
 * Reads files whole into memory and replaces them through FileReplacement, reporting failures as a
 * FileError built from an errno. ReadFile sorts the outcome into a status, and ReadWholeFile
 * reduces that to text or nothing. Dated copies and files set aside share one naming scheme and
 * step to the next number when a name is taken. A single process-wide Faults table, filled through
 * FileFaults, is consulted before the real work starts, so that chosen paths fail on demand.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileReplacement.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Temporary files are "<name>.tmp-XXXXXX"; older builds used "<name>.tmp".
constexpr std::string_view kTempTag = ".tmp";
// The random part FileReplacement gives each temporary file.
constexpr std::size_t kSuffixLength = 6;
// Links are followed at most this deep, as the kernel does.
constexpr int kMaxLinks = 40;

// Maps a normalized path to the errno it should fail with. The mutex guards both maps; the delay
// is atomic, so FlushDelay reads it without the lock.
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

// The member pointer picks the reads or the writes map, so one lookup serves both. Returns 0 for
// no fault. Keys are normalized by text alone: "/a/./b" finds "/a/b", but a link and the file it
// leads to are different keys.
int InjectedError(std::map<std::string, int> Faults::*which, const fs::path& path) {
    Faults& f = TheFaults();
    std::lock_guard lock(f.mutex);
    const auto& map = f.*which;
    // With no faults set, this skips building the normalized key.
    if (map.empty()) return 0;
    auto it = map.find(path.lexically_normal().string());
    return it == map.end() ? 0 : it->second;
}

// Error 0 erases the entry, so a stored code is nonzero and InjectedError can use 0 to mean no
// fault.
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
    // Braced initializers are evaluated left to right, so `reason` is copied into the message
    // before it is moved from. Reordering the fields of FileError would break this.
    return FileError{what + ": " + reason, std::move(reason), code};
}

// Returns false whatever happens, so a caller can store the error and return in one statement.
// `out` may be null.
bool Fail(FileError* out, FileError e) {
    if (out) *out = std::move(e);
    return false;
}

// A bare name such as "a.json" has an empty parent path, which cannot be opened as a folder; "."
// stands for it.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Strips the name, then the tag, and judges what is left. For the name "a.json",
// "a.json.tmp-Ab12Cd" leaves "-Ab12Cd", 7 characters starting with '-', and matches; "a.json.tmp"
// leaves nothing and matches; "a.json.tmpfile" leaves "file" and does not. ClearStaleTemporaries
// deletes what matches, so loosening this test puts other files at risk.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
    if (entry.size() < name.size() + kTempTag.size() || entry.substr(0, name.size()) != name)
        return false;
    entry.remove_prefix(name.size());
    if (entry.substr(0, kTempTag.size()) != kTempTag) return false;
    entry.remove_prefix(kTempTag.size());
    return entry.empty() || (entry.size() == kSuffixLength + 1 && entry.front() == '-');
}

// "persistentInfo.json.20260105-143012", the local time now: the base of a dated name.
std::string DatedBase(const fs::path& path) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&secs, &local);
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0: 126 and 0 give "202601".
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return path.filename().string() + "." + stamp;
}

// The n-th dated name of a base: "<base>.bak", "<base>-2.bak", ...
std::string DatedName(const std::string& base, int n) {
    // Appended piece by piece: on "-" + std::to_string(n), GCC 12 at -O3 warns of an
    // overlapping copy that cannot happen (-Wrestrict, GCC bug 105329).
    std::string name = base;
    if (n > 1) {
        name += '-';
        name += std::to_string(n);
    }
    name += ".bak";
    return name;
}

// The loops run n from 1 while it is below this, so one base offers 99 names, the last ending in
// "-99.bak". After that the caller reports EEXIST.
constexpr int kDatedNames = 100;

}  // namespace

// The result starts as Missing and changes only when the outcome is known. The two lambdas fill in
// a failure or an oversized file, log it and return the result, so each exit below is a single
// statement once the descriptor is closed.
FileRead ReadFile(const fs::path& path, std::size_t maxBytes) {
    FileRead r;
    auto failed = [&](FileError e) {
        Log::Error("Files: " + e.message);
        r.status = FileRead::Status::Failed;
        r.error = std::move(e);
        return r;
    };
    const std::string what = "cannot read " + path.string();
    auto tooLarge = [&](const std::string& size) {
        Log::Error("Files: " + path.string() + " " + size + " a file of its kind can be; it is " +
                   "not read");
        r.status = FileRead::Status::TooLarge;
        return r;
    };
    // An injected fault applies only if the file exists; a missing file goes on to the open below
    // and is still reported as Missing.
    if (const int injected = InjectedError(&Faults::reads, path)) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) return failed(MakeError(what, injected));
    }
    // Non-blocking, so a pipe planted at the name cannot hang the game; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that something on the way is not a folder, so the file cannot exist there
        // either. Other errors must not look like Missing, or a caller might write over a file
        // that is merely unreadable.
        if (errno == ENOENT || errno == ENOTDIR) return r;
        return failed(MakeError(what, errno));
    }
    // Everything below reads through this one descriptor: the size checked is the size of the
    // file read, whatever is renamed to the name meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may change errno.
        const int code = errno;
        ::close(fd);
        return failed(MakeError(what, code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        // Opening a folder read-only succeeds, so a folder is only recognised here.
        if (S_ISDIR(st.st_mode)) return failed(MakeError(what, EISDIR));
        return failed(FileError{what + ": not a regular file", "not a regular file", EINVAL});
    }
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return tooLarge("is " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(maxBytes));
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    for (;;) {
        // One byte past the bound at most: enough to tell a file that grew past it.
        const std::size_t room =
            maxBytes == kAnySize ? sizeof buf : std::min(sizeof buf, maxBytes - text.size() + 1);
        // Text never exceeds maxBytes at this point, so room is at least 1 and a result of 0
        // really means the end of the file. With a bound of 10 and 8 bytes held, room is 3, and
        // reading all 3 gives 11, which trips the check below. For kAnySize the sum would wrap to
        // 0 on the first pass, hence its separate case.
        const ssize_t n = ::read(fd, buf, room);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any byte arrived; nothing is lost by trying
            // again.
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return failed(MakeError(what, code));
        }
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            return tooLarge("holds more than the " + std::to_string(maxBytes) + " bytes");
        }
    }
    ::close(fd);
    r.status = FileRead::Status::Ok;
    r.text = std::move(text);
    return r;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    FileRead r = ReadFile(path);
    if (r.status != FileRead::Status::Ok) return std::nullopt;
    // A member of a local is not moved implicitly on return, so without std::move the whole text
    // would be copied.
    return std::move(r.text);
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, FileError* error) {
    // Checked before FileReplacement is made, so an injected failure touches nothing on disk. The
    // fault is looked up by the path as given, while the message names the file its links lead to.
    if (const int injected = InjectedError(&Faults::writes, path)) {
        const fs::path target = ResolveLinks(path).value_or(path);
        return Fail(error, MakeError("cannot write " + target.string(), injected));
    }
    FileReplacement file(path, FileReplacement::Links::Follow, FileReplacement::Devices::Replace,
                         FileReplacement::Access::Private);
    if (file.Write(content) && file.Commit()) return true;
    return Fail(error, file.Error());
}

// Must stay in step with IsTemporaryOf, or leftovers of interrupted writes would no longer be
// recognised.
std::string TemporaryNameOf(const std::string& name) {
    return name + std::string(kTempTag) + "-";
}

std::optional<fs::path> ResolveLinks(const fs::path& path) {
    fs::path p = path;
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        struct stat st {};
        // A name that does not exist ends the walk as well, so the target of a dangling link is
        // returned as the place for a new file.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        // readlink truncates silently and adds no terminator: a full buffer may hold only part of
        // the target, so the link itself is returned instead of a wrong path.
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) return p;
        const fs::path target(std::string(buf, static_cast<std::size_t>(n)));
        // A link /a/save pointing to "b/c" leads to /a/b/c, whatever the working directory is.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return std::nullopt;
}

void SyncFolder(const fs::path& folder) {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean that the file system or the kernel lacks the no-replace rename. link
    // also fails with EEXIST on a taken name, so the fallback keeps the same promise; a plain
    // rename would overwrite.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
}

bool CreatePrivateFolders(const fs::path& folder, FileError* error) {
    fs::path sofar;
    for (const fs::path& part : folder) {
        sofar /= part;
        // EEXIST is accepted without asking what exists. A plain file in the middle makes the next
        // mkdir fail with ENOTDIR; one at the end is caught by the stat below.
        if (::mkdir(sofar.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return Fail(error, MakeError("cannot create the folder " + sofar.string(), errno));
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return Fail(error, MakeError("cannot create the folder " + folder.string(), errno));
    if (!S_ISDIR(st.st_mode))
        return Fail(error, MakeError("cannot create the folder " + folder.string(), ENOTDIR));
    return true;
}

void ClearStaleTemporaries(const fs::path& path) {
    auto clearIn = [](const fs::path& file) {
        const fs::path dir = FolderOf(file);
        const std::string name = file.filename().string();
        std::error_code ec;
        // An error, such as a missing folder, ends the scan quietly: the cleanup is best effort
        // and reports nothing to the caller.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path entry = it->path();
            if (!IsTemporaryOf(entry.filename().string(), name)) continue;
            struct stat st {};
            if (::lstat(entry.c_str(), &st) != 0) continue;
            if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
            if (::unlink(entry.c_str()) == 0)
                Log::Info("Files: removed a stale temporary file " + entry.string());
        }
    };
    clearIn(path);
    // WriteFileAtomically puts its temporary file beside the file a link leads to, so that folder
    // is searched too, under the target's own name.
    if (const auto target = ResolveLinks(path); target && *target != path) clearIn(*target);
}

std::optional<fs::path> KeepDatedCopy(const fs::path& path, std::string_view content,
                                      FileError* error) {
    auto failed = [&](FileError e) -> std::optional<fs::path> {
        Log::Error("Files: " + e.message);
        Fail(error, std::move(e));
        return std::nullopt;
    };
    if (const int injected = InjectedError(&Faults::writes, path))
        return failed(MakeError("cannot keep a copy of " + path.string(), injected));
    // Written whole under a temporary name first, so a copy is never half a file.
    FileReplacement copy(path, FileReplacement::Links::AsIs, FileReplacement::Devices::Replace,
                         FileReplacement::Access::Private);
    if (!copy.Write(content)) return failed(copy.Error());
    // Taken once, so the numbered tries share one stamp even if the clock moves on.
    const std::string base = DatedBase(path);
    for (int n = 1; n < kDatedNames; ++n) {
        if (copy.CommitAsNew(DatedName(base, n))) return copy.Target();
        // A refused commit that leaves the object Ok means only that this name did not work out,
        // and the next number is tried with the same temporary file. Any other failure stops the
        // loop.
        if (!copy.Ok()) return failed(copy.Error());
    }
    return failed(MakeError("cannot create a dated copy of " + path.string(), EEXIST));
}

std::optional<fs::path> SetAsideDated(const fs::path& path, FileError* error) {
    auto failed = [&](FileError e) -> std::optional<fs::path> {
        Log::Error("Files: " + e.message);
        Fail(error, std::move(e));
        return std::nullopt;
    };
    if (const int injected = InjectedError(&Faults::writes, path))
        return failed(MakeError("cannot set aside " + path.string(), injected));
    const std::optional<fs::path> target = ResolveLinks(path);
    if (!target) return failed(MakeError("cannot follow the links of " + path.string(), ELOOP));
    // The new name is in the target's own folder, which keeps the rename within one directory.
    const fs::path dir = FolderOf(*target);
    const std::string base = DatedBase(*target);
    for (int n = 1; n < kDatedNames; ++n) {
        const fs::path aside = dir / DatedName(base, n);
        if (RenameWithoutReplacing(*target, aside) == 0) {
            SyncFolder(dir);
            return aside;
        }
        // Only a taken name is worth another number; a missing file or a denied permission would
        // fail the same way each time.
        if (errno != EEXIST)
            return failed(MakeError("cannot set aside " + target->string(), errno));
    }
    return failed(MakeError("cannot set aside " + target->string(), EEXIST));
}

std::uint64_t ContentDigest(std::string_view content) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : content) {
        // Where char is signed, a byte of 0x80 or above would sign-extend and flip the upper bits
        // of h, giving a different digest on such platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

void FileFaults::SetFlushDelay(std::chrono::microseconds delay) {
    TheFaults().flushDelayMicros.store(delay.count(), std::memory_order_relaxed);
}

std::chrono::microseconds FileFaults::FlushDelay() {
    return std::chrono::microseconds(TheFaults().flushDelayMicros.load(std::memory_order_relaxed));
}

void FileFaults::FailReads(const fs::path& path, int error) {
    SetFault(&Faults::reads, path, error);
}

void FileFaults::FailWrites(const fs::path& path, int error) {
    SetFault(&Faults::writes, path, error);
}

// The lock covers the maps only; a concurrent FlushDelay may see the old delay for a moment.
void FileFaults::Clear() {
    Faults& f = TheFaults();
    std::lock_guard lock(f.mutex);
    f.reads.clear();
    f.writes.clear();
    f.flushDelayMicros.store(0, std::memory_order_relaxed);
}

}  // namespace engine
