/*
 * Writes new bytes under a random temporary name beside the target, then renames that file into
 * place. The constructor leaves an open descriptor in m_fd, Write appends to it, and both commits
 * go through Finish, which flushes and closes it, before they rename. Between calls a non-empty
 * m_temp names a temporary file that this object must still remove, so a successful rename clears
 * it. With a device or pipe, m_direct is set, m_temp stays empty and the bytes go straight to the
 * target.
 */
#include "engine/core/FileReplacement.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSuffixLength = 6;
constexpr int kAttempts = 100;

std::string RandomSuffix() {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Its own generator: the engine's seeded one must not be disturbed by saves.
    thread_local std::mt19937_64 gen(std::random_device{}() ^
                                     (static_cast<std::uint64_t>(::getpid()) << 32) ^
                                     static_cast<std::uint64_t>(std::time(nullptr)));
    // Both bounds are inclusive: the array holds 62 characters and the terminating NUL, so 63 - 2
    // = 61 is the index of the last character, '9'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string s(kSuffixLength, 'x');
    for (char& c : s)
        c = kChars[pick(gen)];
    return s;
}

// A new file, opened exclusively: an existing file or a link at the name is never opened.
int CreateExclusive(const fs::path& file, mode_t mode) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// A replaced file keeps its permissions (a player's 0600 archive stays private).
void KeepMode(int fd, const fs::path& target) {
    struct stat st {};
    // The umask does not apply to fchmod, so the old bits carry over exactly; the mask drops the
    // file type from st_mode. Without a regular file at the target, the mode given at creation
    // stands.
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
}

fs::path FolderOf(const fs::path& file) {
    // A bare name such as "settings.json" has an empty parent path and means the current folder.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

FileError MakeError(const std::string& what, int code) {
    std::string reason = std::system_category().message(code);
    // Braced initializers run left to right, so the message copies the reason before it is moved
    // from.
    return FileError{what + ": " + reason, std::move(reason), code};
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& path, Links links, Devices devices,
                                 Access access) {
    if (links == Links::Follow) {
        const std::optional<fs::path> resolved = ResolveLinks(path);
        if (!resolved) {
            Fail("cannot follow the links of " + path.string(), ELOOP);
            return;
        }
        m_target = *resolved;
    } else {
        m_target = path;
    }
    // True also when the device could not be opened: the error is then set, and no temporary file
    // may be made.
    if (devices == Devices::WriteInto && OpenDevice()) return;
    const fs::path dir = FolderOf(m_target);
    const std::string base = TemporaryNameOf(m_target.filename().string());
    for (int attempt = 0; attempt < kAttempts && m_fd < 0; ++attempt) {
        m_temp = dir / (base + RandomSuffix());
        m_fd = CreateExclusive(m_temp, access == Access::Private ? 0600 : 0644);
        // Only a name already taken is worth another suffix; other errors end the attempts.
        if (m_fd < 0 && errno != EEXIST) {
            m_temp.clear();
            Fail("cannot create a temporary file in " + dir.string(), errno);
            return;
        }
    }
    if (m_fd < 0) {
        // The last name tried belongs to somebody else's file, which Abandon, called by Fail,
        // would otherwise delete.
        m_temp.clear();
        Fail("cannot create a temporary file in " + dir.string(), EEXIST);
        return;
    }
    KeepMode(m_fd, m_target);
}

bool FileReplacement::OpenDevice() {
    struct stat st {};
    if (::stat(m_target.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return false;
    m_direct = true;
    m_fd = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) Fail("cannot open " + m_target.string(), errno);
    return true;
}

const fs::path& FileReplacement::Written() const {
    return m_direct ? m_target : m_temp;
}

FileReplacement::~FileReplacement() {
    Abandon();
}

bool FileReplacement::Fail(const std::string& what, int code) {
    // The first error is kept; a later failure does not overwrite it.
    if (Ok()) m_error = MakeError(what, code);
    Abandon();
    return false;
}

void FileReplacement::Abandon() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool FileReplacement::Write(std::string_view bytes) {
    if (m_fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail("cannot write " + Written().string(), errno);
        }
        // A write may take only part: if 4 of 10 bytes went out, the next call starts at byte 4
        // with 6 left.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes and closes the temporary file, which then only waits for its name.
bool FileReplacement::Finish() {
    // Tested before m_fd, which is -1 after a successful finish too; this lets CommitAsNew be
    // called again with another name.
    if (m_flushed) return true;
    if (m_fd < 0) return false;
    if (m_direct) {
        // A device or a pipe keeps nothing to flush; its writes have failed already if any.
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0) return Fail("cannot close " + m_target.string(), errno);
        m_flushed = true;
        return true;
    }
    if (const auto delay = FileFaults::FlushDelay(); delay.count() > 0)
        std::this_thread::sleep_for(delay);
    if (::fsync(m_fd) != 0) return Fail("cannot flush " + m_temp.string(), errno);
    const int closed = ::close(m_fd);
    // Cleared before the result is checked, so that Abandon cannot close the same descriptor
    // number twice.
    m_fd = -1;
    if (closed != 0) return Fail("cannot close " + m_temp.string(), errno);
    m_flushed = true;
    return true;
}

bool FileReplacement::Commit() {
    if (!Finish()) return false;
    if (m_direct) return true;
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return Fail("cannot replace " + m_target.string(), errno);
    m_temp.clear();
    SyncFolder(FolderOf(m_target));
    return true;
}

bool FileReplacement::CommitAsNew(const fs::path& name) {
    if (m_direct) return Fail("cannot create " + name.string(), EINVAL);
    if (!Finish()) return false;
    const fs::path to = FolderOf(m_target) / name.filename();
    if (RenameWithoutReplacing(m_temp, to) != 0) {
        // Not passed to Fail, which would delete the finished temporary file and set an error.
        if (errno == EEXIST) return false;
        return Fail("cannot create " + to.string(), errno);
    }
    m_temp.clear();
    m_target = to;
    SyncFolder(FolderOf(to));
    return true;
}

}  // namespace engine
