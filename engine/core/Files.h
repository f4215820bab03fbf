// Whole-file reads and writes of the player's files. Writes never leave a half-written file
// behind, never follow a link planted at a temporary name, and never destroy a file that could
// not be read. Failures come back with the path and the system's reason.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a file operation failed: `message` names the step and the path ("cannot read
// /x/persistentInfo.json: Permission denied"), `reason` is the system's words alone, for a
// player ("Permission denied").
struct FileError {
    std::string message;
    std::string reason;
    int code = 0;  // errno
};

struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string text;  // the bytes, when Ok
    FileError error;   // when Failed
};

// Reads a whole file. A file that is not there (nor a folder on its way) is Missing. Anything
// else that stops the read (no permission, an I/O error, a folder or a device in its place) is
// Failed: the caller must not take the file for missing and write over it. A failure is logged
// with its path and reason on a line of its own.
FileRead ReadFile(const std::filesystem::path& path);

// The file's bytes, or nothing when it is missing or cannot be read (a failure is logged).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes `content` to a fresh temporary file (a unique name beside the target, created
// exclusively, never through a link), flushes it to the disk, renames it over the target and
// flushes the folder, so the file is always either the old or the new complete text. When
// `path` is a symbolic link, the file it leads to is the target and the link stays a link. On
// failure the old file is untouched, the temporary file is removed and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         FileError* error = nullptr);

// Removes the temporary files that interrupted writes of `path` left behind (files and links
// only; unlinking never follows a link). Run before the first write of a session.
void ClearStaleTemporaries(const std::filesystem::path& path);

// Keeps `content` beside `path` under a dated name no file has yet
// ("persistentInfo.json.20260105-143012.bak"), flushed to the disk. Returns the new file; a
// failure is logged with its path and reason.
std::optional<std::filesystem::path> KeepDatedCopy(const std::filesystem::path& path,
                                                   std::string_view content,
                                                   FileError* error = nullptr);

// A digest of file contents (64-bit FNV-1a), for the save trace that tools compare against.
std::uint64_t ContentDigest(std::string_view content);

// Seams for tests and benchmarks: a slow disk, and reads or writes that fail the way a real
// disk can (EACCES, EIO, ENOSPC), without needing one or an unprivileged user.
class FileFaults {
public:
    // Every flush of a written file waits this long first.
    static void SetFlushDelay(std::chrono::microseconds delay);
    // Reads of an existing file at `path` fail with `error` (an errno; 0 stops it).
    static void FailReads(const std::filesystem::path& path, int error);
    // Writes of `path`, and dated copies of it, fail with `error` (0 stops it).
    static void FailWrites(const std::filesystem::path& path, int error);
    // Back to a plain, fast, working disk.
    static void Clear();
};

}  // namespace engine
