// A file written in the background of its old self: the bytes go to a fresh temporary file beside
// it (a unique name, created exclusively, never through a link), and only a commit that has
// flushed them to the disk renames the temporary over the file. Until then the old file is
// untouched, and a crash or a kill leaves it whole (plus a temporary file that
// ClearStaleTemporaries removes). An output that is not a file of its own (a device, a pipe:
// `--record /dev/stdout`) can be written into as it is instead. A replacement that is neither
// committed nor kept removes its temporary file when it ends.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Files.h"

namespace engine {

class FileReplacement {
public:
    enum class Links {
        Follow,  // a link at `path` stays a link; the file it leads to is replaced
        AsIs,    // `path` is the name to write, link or not
    };

    enum class Devices {
        Replace,    // whatever is at the name is replaced by a regular file
        WriteInto,  // a device or a pipe at the name is written into, with no temporary file
    };

    // Who may read a file this makes new; a file replaced keeps the permissions it had.
    enum class Access {
        Shared,   // 0644 less the umask: an output asked for (a screenshot, a recording)
        Private,  // 0600: the player's own files (the archive, settings, kept games)
    };

    // Opens the temporary file; Ok() tells how that went and Error() why not.
    explicit FileReplacement(const std::filesystem::path& path, Links links = Links::Follow,
                             Devices devices = Devices::Replace, Access access = Access::Shared);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Appends to the temporary file. False once anything failed (Error() says what).
    bool Write(std::string_view bytes);
    // Flushes the temporary file to the disk and renames it over the target, then flushes the
    // folder. False (the old file untouched, the temporary removed) when any step failed.
    bool Commit();
    // As Commit, but to `name` in the same folder, and only when no file has that name. When one
    // has, false while still Ok(): the temporary is kept for another name.
    bool CommitAsNew(const std::filesystem::path& name);

    bool Ok() const { return m_error.code == 0 && m_error.message.empty(); }
    const FileError& Error() const { return m_error; }
    // The file a commit replaces.
    const std::filesystem::path& Target() const { return m_target; }

private:
    bool OpenDevice();
    const std::filesystem::path& Written() const;
    bool Fail(const std::string& what, int code);
    bool Finish();
    void Abandon();

    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    int m_fd = -1;
    bool m_direct = false;  // writing into a device or a pipe
    bool m_flushed = false;
    FileError m_error;
};

}  // namespace engine
