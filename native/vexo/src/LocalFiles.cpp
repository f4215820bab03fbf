#include "LocalFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "Runtime.h"

namespace vexo_impl {
namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
constexpr std::string_view kTempTag = ".tmp-";
constexpr std::size_t kTempSuffixLength = 10;

std::string Reason(const std::string& what, int code) {
    return what + ": " + std::strerror(code);
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // A write may take only part of the data: if 60 of 100 bytes go out, the loop continues
        // with the other 40. A signal before any byte was written just means another try.
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes every missing folder of `path`, private to the player; folders already there are left as
// they are.
void MakeFolders(const std::filesystem::path& path) {
    std::filesystem::path partial;
    for (const auto& part : path) {
        partial /= part;
        ::mkdir(partial.c_str(), kFolderMode);
    }
}

std::string RandomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix(kTempSuffixLength, 'x');
    for (char& c : suffix)
        c = kChars[pick(device)];
    return suffix;
}

// A file made by an older edition, or by another program, keeps no group or other access.
void KeepPrivate(int fd, const struct stat& st) {
    if ((st.st_mode & 077) != 0) ::fchmod(fd, kFileMode);
}

// Whether this is the first complaint about the log `name` in this process. The slots are plain
// atomics (no destructor), so a line appended while the library shuts down still finds them.
bool FirstComplaint(const char* name) {
    static std::atomic<const char*> said[8] = {};
    for (auto& slot : said) {
        const char* expected = nullptr;
        if (slot.compare_exchange_strong(expected, name)) return true;
        if (std::strcmp(expected, name) == 0) return false;
    }
    return false;
}

}  // namespace

std::optional<LibraryFolder> LibraryFolder::Open(const std::filesystem::path& data,
                                                 const char* name, std::string* error) {
    // The data folder is the player's choice and may well be a link; the library's folders in it
    // are its own and never are.
    int dataFd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dataFd < 0 && errno == ENOENT) {
        MakeFolders(data);
        dataFd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (dataFd < 0) {
        Fail(error, Reason("cannot open " + data.string(), errno));
        return std::nullopt;
    }
    ::mkdirat(dataFd, name, kFolderMode);
    const int fd = ::openat(dataFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int code = errno;
    ::close(dataFd);
    const std::filesystem::path path = data / name;
    if (fd < 0) {
        const bool link = code == ELOOP || code == ENOTDIR;
        Fail(error, link ? path.string() + " is not a folder of its own (a link?)"
                         : Reason("cannot open " + path.string(), code));
        return std::nullopt;
    }
    return LibraryFolder(fd, path);
}

LibraryFolder::LibraryFolder(LibraryFolder&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
}

LibraryFolder::~LibraryFolder() {
    if (m_fd >= 0) ::close(m_fd);
}

bool LibraryFolder::WriteWhole(const std::string& name, std::string_view content,
                               std::string* error) const {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = "." + name + std::string(kTempTag) + RandomSuffix();
        fd = ::openat(m_fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      kFileMode);
        if (fd < 0 && errno != EEXIST)
            return Fail(error,
                        Reason("cannot create a temporary file in " + m_path.string(), errno));
    }
    if (fd < 0)
        return Fail(error, Reason("cannot create a temporary file in " + m_path.string(), EEXIST));
    const std::string target = (m_path / name).string();
    auto abandon = [&](const std::string& what) {
        const int code = errno;
        if (fd >= 0) ::close(fd);
        ::unlinkat(m_fd, temp.c_str(), 0);
        return Fail(error, Reason(what, code));
    };
    if (!WriteAll(fd, content)) return abandon("cannot write " + target);
    if (::fsync(fd) != 0) return abandon("cannot flush " + target);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot write " + target);
    if (::renameat(m_fd, temp.c_str(), m_fd, name.c_str()) != 0)
        return abandon("cannot replace " + target);
    ::fsync(m_fd);  // the new name is durable too
    return true;
}

std::optional<std::string> LibraryFolder::ReadSmall(const std::string& name,
                                                    std::size_t limit) const {
    // Non-blocking, so a pipe planted at the name cannot hang the reader.
    const int fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) <= limit) {
        KeepPrivate(fd, st);
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        text = std::move(bytes);
    }
    ::close(fd);
    return text;
}

int LibraryFolder::OpenLog(const std::string& name, std::string* error) const {
    const int fd =
        ::openat(m_fd, name.c_str(),
                 O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
    const std::string path = (m_path / name).string();
    if (fd < 0) {
        Fail(error, errno == ELOOP ? path + " is a link" : Reason("cannot open " + path, errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, path + " is not a plain file");
        return -1;
    }
    KeepPrivate(fd, st);
    return fd;
}

bool LibraryFolder::AppendLine(const std::string& name, std::string_view line,
                               std::string* error) const {
    std::string text(CutUtf8(line, kLogLimit - 1));
    text += '\n';
    int fd = OpenLog(name, error);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) + text.size() > kLogLimit) {
        // A rename never writes through a link at the older name: it replaces the link.
        ::close(fd);
        const std::string older = name + ".1";
        if (::renameat(m_fd, name.c_str(), m_fd, older.c_str()) != 0)
            return Fail(error, Reason("cannot move " + (m_path / name).string() + " aside", errno));
        fd = OpenLog(name, error);
        if (fd < 0) return false;
    }
    const bool written = WriteAll(fd, text);
    const int code = errno;
    ::close(fd);
    return written || Fail(error, Reason("cannot write " + (m_path / name).string(), code));
}

std::vector<LibraryFolder::Entry> LibraryFolder::Files() const {
    std::vector<Entry> entries;
    const int listFd = ::dup(m_fd);
    if (listFd < 0) return entries;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return entries;
    }
    ::rewinddir(dir);  // the duplicate shares its position with earlier listings
    while (const dirent* d = ::readdir(dir)) {
        struct stat st {};
        if (::fstatat(m_fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        entries.push_back({d->d_name, static_cast<std::uintmax_t>(st.st_size), st.st_mtim});
    }
    ::closedir(dir);
    return entries;
}

bool LibraryFolder::Remove(const std::string& name) const {
    return ::unlinkat(m_fd, name.c_str(), 0) == 0;
}

bool LibraryFolder::IsTemporary(std::string_view name) {
    // ".<name>.tmp-xxxxxxxxxx" now, "<name>.tmp" from older editions.
    if (name.ends_with(".tmp")) return true;
    if (!name.starts_with('.')) return false;
    const auto tag = name.rfind(kTempTag);
    return tag != std::string_view::npos &&
           name.size() - tag - kTempTag.size() == kTempSuffixLength;
}

void AppendLocalLog(const char* name, std::string_view line) {
    const auto data = Runtime::DataDir();
    if (!data) return;
    // Only the library thread appends, but keep the rotation whole if that ever changes. The
    // mutex is trivially destroyed, so a line the library thread writes at shutdown still finds
    // it usable.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::string error;
    const auto folder = LibraryFolder::Open(*data, "vexo", &error);
    if (folder && folder->AppendLine(name, line, &error)) return;
    if (FirstComplaint(name))
        std::fprintf(stderr, "vexo: the local log %s is not written: %s\n", name, error.c_str());
}

std::string_view CutUtf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t n = limit;
    // Back off to the start of a character: never leave half of a multi-byte sequence.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

}  // namespace vexo_impl
