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
    enum class Status { Ok, Missing, Failed, TooLarge };
    Status status = Status::Missing;
    std::string text;  // the bytes, when Ok
    FileError error;   // when Failed
};

// No bound on the size of a file read.
inline constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);

// Reads a whole file. A file that is not there (nor a folder on its way) is Missing. Anything
// else that stops the read (no permission, an I/O error, a folder or a device in its place) is
// Failed: the caller must not take the file for missing and write over it. A file of more than
// `maxBytes` is TooLarge, told from its size before a byte is read (and, should it grow while it
// is read, once the bound is passed): no more than `maxBytes` + 1 bytes are ever held. A failure
// or a file too large is logged with its path and reason on a line of its own.
FileRead ReadFile(const std::filesystem::path& path, std::size_t maxBytes = kAnySize);

// The file's bytes, or nothing when it is missing or cannot be read (a failure is logged).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes `content` to a fresh temporary file (a unique name beside the target, created
// exclusively, never through a link), flushes it to the disk, renames it over the target and
// flushes the folder, so the file is always either the old or the new complete text. When
// `path` is a symbolic link, the file it leads to is the target and the link stays a link. A new
// file is the owner's alone (0600); a file replaced keeps its permissions. On
// failure the old file is untouched, the temporary file is removed and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         FileError* error = nullptr);

// The name a temporary file of `name` starts with ("persistentInfo.json.tmp-").
std::string TemporaryNameOf(const std::string& name);

// The file a path finally names: links are followed (a relative link from its own folder) up
// to the first name that is not a link, which may not exist yet. Nothing when the links loop.
std::optional<std::filesystem::path> ResolveLinks(const std::filesystem::path& path);

// Makes a rename or a new name in the folder durable. A folder that cannot be opened or synced
// (some file systems refuse) costs only durability against a power cut, never the data.
void SyncFolder(const std::filesystem::path& folder);

// Renames `from` to `to` unless a file has that name (errno EEXIST). 0 when done, else -1 with
// errno set.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates `folder` and the folders on its way that are missing, each readable by its owner
// only (0700): the player's progress is nobody else's to read. Folders that exist are left as
// they are. False, with the reason, when one cannot be made.
bool CreatePrivateFolders(const std::filesystem::path& folder, FileError* error = nullptr);

// Removes the temporary files that interrupted writes of `path` left behind (files and links
// only; unlinking never follows a link). Run before the first write of a session.
void ClearStaleTemporaries(const std::filesystem::path& path);

// Keeps `content` beside `path` under a dated name no file has yet
// ("persistentInfo.json.20260105-143012.bak"): written whole under a temporary name, flushed to
// the disk, then given the dated name, which never replaces a file. Returns the new file; a
// failure is logged with its path and reason.
std::optional<std::filesystem::path> KeepDatedCopy(const std::filesystem::path& path,
                                                   std::string_view content,
                                                   FileError* error = nullptr);

// Moves the file `path` leads to (a link stays where it is) aside under a dated name beside it
// that no file has yet, as KeepDatedCopy names its copies, without reading it: for a file too
// large to copy. Returns the new name; a failure is logged with its path and reason.
std::optional<std::filesystem::path> SetAsideDated(const std::filesystem::path& path,
                                                   FileError* error = nullptr);

// A digest of file contents (64-bit FNV-1a), for the save trace that tools compare against.
std::uint64_t ContentDigest(std::string_view content);

// Seams for tests and benchmarks: a slow disk, and reads or writes that fail the way a real
// disk can (EACCES, EIO, ENOSPC), without needing one or an unprivileged user.
class FileFaults {
public:
    // Every flush of a written file waits this long first.
    static void SetFlushDelay(std::chrono::microseconds delay);
    static std::chrono::microseconds FlushDelay();
    // Reads of an existing file at `path` fail with `error` (an errno; 0 stops it).
    static void FailReads(const std::filesystem::path& path, int error);
    // Writes of `path`, and dated copies of it, fail with `error` (0 stops it).
    static void FailWrites(const std::filesystem::path& path, int error);
    // Back to a plain, fast, working disk.
    static void Clear();
};

}  // namespace engine
