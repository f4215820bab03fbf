// An advisory lock (flock) on a file in a folder, held for the life of the object: the way two
// processes agree that only one of them works on the folder's files at a time. The lock belongs
// to an open descriptor, so the kernel releases it when the process ends however it ends (a
// kill, a crash): a lock file left behind never blocks the next process.
#pragma once

#include <filesystem>

#include "engine/core/Files.h"

namespace engine {

class FolderLock {
public:
    enum class Outcome {
        Held,     // this process holds the lock
        Taken,    // another process holds it
        Unusable  // the lock file cannot be opened or locked (Error() says why)
    };

    // Tries once, without waiting, to lock the file `name` in `folder` (created, empty and
    // private, when it is missing; never through a link). The folder must exist.
    FolderLock(const std::filesystem::path& folder, const std::string& name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome Result() const { return m_outcome; }
    const FileError& Error() const { return m_error; }

private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Unusable;
    FileError m_error;
};

}  // namespace engine
