// Writes the input of a run to a file in the format InputScript reads (--record). The recording
// goes to a temporary file beside the one named and replaces it only when it is closed whole, as
// every file the game writes: a run that is killed leaves the old file as it was. A write that
// fails (a full disk, a device that takes nothing) is remembered, so that the run can end with an
// error instead of a recording silently cut short.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FileReplacement;

class InputRecorder {
public:
    // Opens the temporary file and writes the header line; Ok() tells how that went.
    explicit InputRecorder(const std::filesystem::path& path);
    // A recording kept in memory only, up to `maxBytes` (Ok() is false once it would pass them).
    explicit InputRecorder(std::size_t maxBytes);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void WriteLine(std::string_view line);
    // Hands what is buffered to the system.
    void Flush();
    // Writes the rest and puts the recording in place of the file named; false when anything
    // could not be written (Error() says why). Further lines are ignored.
    bool Close();

    bool Ok() const { return m_error.empty(); }
    // Everything written so far, for a recording kept in memory.
    const std::string& Text() const { return m_memory; }
    const std::string& Error() const { return m_error; }

private:
    void Fail();

    std::unique_ptr<FileReplacement> m_file;
    std::string m_buffer;
    std::string m_error;
    bool m_inMemory = false;
    std::size_t m_maxBytes = 0;
    std::string m_memory;
};

}  // namespace engine
