// The library's files in the data folder. They hold the player's id, so every file is private to
// the player (0600, folders 0700), and every one is reached without following a link planted at
// its name: a whole file is written to a fresh temporary name opened exclusively and renamed
// over the old one (a crash never leaves half of one), a local log is appended to only when it is
// a plain file and is kept under its limit, the line that would cross it included.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo_impl {

// The size every local log is kept under; past it the log moves to "<name>.1".
constexpr std::size_t kLogLimit = 1024 * 1024;

// One of the library's folders under the data folder, held open: every file in it is made,
// read and removed relative to it, so the folder cannot be swapped for a link between steps.
class LibraryFolder {
public:
    struct Entry {
        std::string name;
        std::uintmax_t size = 0;
        timespec modified{};
    };

    // <data>/<name>, made 0700 (the data folder too, when missing). Nothing, and `error` says
    // why, when it cannot be made or opened, or when a link stands at its name.
    static std::optional<LibraryFolder> Open(const std::filesystem::path& data, const char* name,
                                             std::string* error);

    LibraryFolder(LibraryFolder&& other) noexcept;
    LibraryFolder& operator=(LibraryFolder&&) = delete;
    LibraryFolder(const LibraryFolder&) = delete;
    ~LibraryFolder();

    const std::filesystem::path& Path() const { return m_path; }

    // Writes `content` to a unique temporary name, created exclusively and 0600, flushes it to the
    // disk and renames it over `name`, then flushes the folder. On failure the old file stays,
    // the temporary file is removed and `error` says why.
    bool WriteWhole(const std::string& name, std::string_view content, std::string* error) const;

    // The bytes of a plain file of at most `limit` bytes; nothing for a link, a missing file or
    // anything else. A file of ours found readable by others is made private.
    std::optional<std::string> ReadSmall(const std::string& name, std::size_t limit) const;

    // Appends `line` and a line break to the log `name` (0600). When the log would pass
    // kLogLimit with the line, it first moves to "<name>.1" (replacing the older one); a line
    // longer than the limit is cut. False, and `error` says why, when the log is not a plain file.
    bool AppendLine(const std::string& name, std::string_view line, std::string* error) const;

    // The plain files in the folder (links and folders are left out).
    std::vector<Entry> Files() const;
    // Removes the entry `name` (a link itself, never what it points to).
    bool Remove(const std::string& name) const;

    // Whether `name` is a temporary file that a write of ours left behind when it was cut short.
    static bool IsTemporary(std::string_view name);

private:
    LibraryFolder(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}
    int OpenLog(const std::string& name, std::string* error) const;

    int m_fd = -1;
    std::filesystem::path m_path;
};

// Appends one line to a local log in <data>/vexo (see LibraryFolder::AppendLine). Nothing without
// a data folder; a log that cannot be written is said once on stderr.
void AppendLocalLog(const char* name, std::string_view line);

// `text` cut to at most `limit` bytes at a character boundary, so that it stays valid UTF-8.
std::string_view CutUtf8(std::string_view text, std::size_t limit);

// The time now as UTC, "2024-05-01T12:00:00Z".
std::string UtcTimestamp();

}  // namespace vexo_impl
