// Writes the input of a run to a file in the format InputScript reads (--record). A write that
// fails (a full disk, a device that takes nothing) is remembered, so that the run can end with an
// error instead of a recording silently cut short.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class InputRecorder {
public:
    // Opens (creates or truncates) `path` and writes the header line; Ok() tells how that went.
    explicit InputRecorder(const std::filesystem::path& path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void WriteLine(std::string_view line);
    // Hands what is buffered to the system.
    void Flush();
    // Flushes and closes; false when anything could not be written (Error() says why). Further
    // lines are ignored.
    bool Close();

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

private:
    void Fail(const char* what);

    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
    std::string m_error;
};

}  // namespace engine
