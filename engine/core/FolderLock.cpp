#include "engine/core/FolderLock.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path file = folder / name;
    auto fail = [&](const std::string& what, int code) {
        m_error.reason = std::system_category().message(code);
        m_error.message = what + " " + file.string() + ": " + m_error.reason;
        m_error.code = code;
    };
    // Close-on-exec: a program the game starts must not hold the folder after the game ends.
    // Open for writing where it can be: a network file system takes an exclusive lock only on
    // a file open for writing. A lock file made read-only still locks on a local disk.
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0 && (errno == EACCES || errno == EROFS))
        m_fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        fail("cannot open", errno);
        return;
    }
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK)
            m_outcome = Outcome::Taken;
        else
            fail("cannot lock", errno);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_outcome = Outcome::Held;
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace engine
