// A folder of its own in the system's temporary folder (TMPDIR), made with a unique name and
// removed with everything in it when the object goes: two runs side by side never share one, and
// a run that ends, passed or failed, leaves nothing behind. Declare it before anything that writes
// into it (an engine, whose writer flushes as it closes) so that it goes after them.
//
//     testsupport::TempDir dir("saves");
//     cfg.dataPath = dir;                      // reads as the folder's path
//     std::ofstream(dir / "input.txt") << ...;
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TempDir {
public:
    // `tag` starts the folder's name, so that a folder seen while a test runs says whose it is.
    explicit TempDir(const std::string& tag = "test") : m_owner(::getpid()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("doubledrop-" + Clean(tag) + "-XXXXXX"))
                .string();
        if (!::mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error(
                "cannot make a temporary folder", pattern,
                std::error_code(errno, std::generic_category()));
        m_path = pattern;
    }
    ~TempDir() { Remove(); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&& other) noexcept : m_path(std::move(other.m_path)), m_owner(other.m_owner) {
        other.m_path.clear();
    }
    TempDir& operator=(TempDir&& other) noexcept {
        if (this != &other) {
            Remove();
            m_path = std::move(other.m_path);
            m_owner = other.m_owner;
            other.m_path.clear();
        }
        return *this;
    }

    // Only from a live object: the path of a temporary TempDir names a folder already removed.
    const std::filesystem::path& Path() const& { return m_path; }
    operator const std::filesystem::path&() const& { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& part) const& {
        return m_path / part;
    }
    std::string string() const& { return m_path.string(); }
    const char* c_str() const& { return m_path.c_str(); }
    const std::filesystem::path& Path() const&& = delete;
    operator const std::filesystem::path&() const&& = delete;
    std::filesystem::path operator/(const std::filesystem::path& part) const&& = delete;
    std::string string() const&& = delete;

private:
    static std::string Clean(std::string tag) {
        for (char& c : tag)
            if (c == '/' || c == ' ') c = '_';
        return tag;
    }

    // A test may leave a folder it made unreadable or unwritable (files that cannot be saved);
    // an ordinary user cannot empty such a folder until it is opened up again.
    static void OpenUp(const std::filesystem::path& root) {
        std::error_code ec;
        ::chmod(root.c_str(), S_IRWXU);
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), S_IRWXU);
        }
    }

    void Remove() noexcept {
        // A child forked by the test that ends through exit() must not take the test's folder.
        if (m_path.empty() || ::getpid() != m_owner) return;
        std::error_code ec;
        if (std::filesystem::remove_all(m_path, ec) == static_cast<std::uintmax_t>(-1) || ec) {
            OpenUp(m_path);
            std::filesystem::remove_all(m_path, ec);
        }
        m_path.clear();
    }

    std::filesystem::path m_path;
    pid_t m_owner;
};

}  // namespace testsupport
