/*
 * Writes lines to a C stream and keeps the first failure as text, which is what Ok and Close
 * report. Every operation checks for an open file first, so calls after a failed open or after
 * Close do nothing.
 */
#include "engine/core/InputRecorder.h"

#include <cerrno>
#include <cstring>

namespace engine {

InputRecorder::InputRecorder(const std::filesystem::path& path) : m_path(path) {
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        Fail("cannot open");
        return;
    }
    WriteLine("# doubledrop input recording: frame event x y");
}

InputRecorder::~InputRecorder() {
    Close();
}

void InputRecorder::Fail(const char* what) {
    if (!m_error.empty()) return;  // the first failure is the one that explains the rest
    // Reads errno, so call Fail straight after the operation that failed.
    m_error = std::string(what) + " " + m_path.string() + ": " + std::strerror(errno);
}

void InputRecorder::WriteLine(std::string_view line) {
    if (!m_file) return;
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() ||
        std::fputc('\n', m_file) == EOF)
        Fail("cannot write");
}

void InputRecorder::Flush() {
    if (m_file && std::fflush(m_file) != 0) Fail("cannot write");
}

bool InputRecorder::Close() {
    if (m_file) {
        Flush();
        if (std::ferror(m_file)) Fail("cannot write");
        if (std::fclose(m_file) != 0) Fail("cannot close");
        // Makes a second Close, such as the destructor's after an explicit one, just return the
        // result.
        m_file = nullptr;
    }
    return Ok();
}

}  // namespace engine
