#include "engine/core/InputRecorder.h"

#include "engine/core/FileReplacement.h"

namespace engine {
namespace {

// Lines are handed to the system in pieces of this size, and at every Flush.
constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& path)
    : m_file(std::make_unique<FileReplacement>(path, FileReplacement::Links::Follow,
                                               FileReplacement::Devices::WriteInto)) {
    if (!m_file->Ok()) {
        Fail();
        return;
    }
    WriteLine("# doubledrop input recording: frame event x y");
}

InputRecorder::~InputRecorder() = default;

void InputRecorder::Fail() {
    if (!m_error.empty()) return;  // the first failure is the one that explains the rest
    m_error = m_file->Error().message;
    m_file.reset();
}

void InputRecorder::WriteLine(std::string_view line) {
    if (!m_file) return;
    m_buffer.append(line);
    m_buffer.push_back('\n');
    if (m_buffer.size() >= kBufferBytes) Flush();
}

void InputRecorder::Flush() {
    if (!m_file) return;
    if (!m_file->Write(m_buffer)) Fail();
    m_buffer.clear();
}

bool InputRecorder::Close() {
    if (m_file) {
        Flush();
        if (m_file && !m_file->Commit()) Fail();
        m_file.reset();
    }
    return Ok();
}

}  // namespace engine
