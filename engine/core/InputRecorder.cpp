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

InputRecorder::InputRecorder(std::size_t maxBytes) : m_inMemory(true), m_maxBytes(maxBytes) {
    WriteLine("# doubledrop input recording: frame event x y");
}

InputRecorder::~InputRecorder() = default;

void InputRecorder::Fail() {
    if (!m_error.empty()) return;  // the first failure is the one that explains the rest
    m_error = m_file->Error().message;
    m_file.reset();
}

void InputRecorder::WriteLine(std::string_view line) {
    if (m_inMemory) {
        if (!m_error.empty()) return;
        if (m_memory.size() + line.size() + 1 > m_maxBytes) {
            m_error = std::string("the recording grew past its ")
                          .append(std::to_string(m_maxBytes))
                          .append(" bytes");
            return;
        }
        m_memory.append(line);
        m_memory.push_back('\n');
        return;
    }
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
    if (m_inMemory) return true;  // nothing to put in place: the host took what it needed
    if (m_file) {
        Flush();
        if (m_file && !m_file->Commit()) Fail();
        m_file.reset();
    }
    return Ok();
}

}  // namespace engine
