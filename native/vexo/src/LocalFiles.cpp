/*
 * Does the disk work for reports, the user id and the logs. WriteDurably replaces a whole file
 * through a temporary one, while AppendLocalLog opens its file anew for each line and rotates it
 * by size. Both create missing folders and ignore a failure there, since opening the file then
 * fails as well.
 */
#include "LocalFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include "Runtime.h"

namespace vexo_impl {
namespace {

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

// The rename is an entry in the folder, so the folder needs its own fsync to survive a power cut.
// A failure here is ignored.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::uintmax_t kLogLimit = 1024 * 1024;

}  // namespace

bool WriteDurably(const std::filesystem::path& path, std::string_view content, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = std::string("cannot create ") + temp.string() + ": " + strerror(errno);
        return false;
    }
    // The content must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = std::string("cannot write ") + path.string() + ": " + strerror(saved);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(path.parent_path());
    return true;
}

// An empty file gives an empty string; nullopt means that it could not be opened.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void AppendLocalLog(const char* name, std::string_view line) {
    const auto data = Runtime::DataDir();
    if (!data) return;
    // Only the library thread appends, but keep the rotation whole if that ever changes.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::filesystem::path dir = *data / "vexo";
    const std::filesystem::path path = dir / name;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // For a missing file file_size returns the largest value and sets ec, so the second test keeps
    // a first log from being rotated.
    if (std::filesystem::file_size(path, ec) > kLogLimit && !ec)
        std::filesystem::rename(path, path.string() + ".1", ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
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
