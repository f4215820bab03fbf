#include "tools/artgen/Wave.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace artgen {

namespace {

// Writes into a buffer sized up front. Growing the vector byte by byte after a reserve made GCC 12
// at -O3 warn of an overflow that cannot happen (a false -Wstringop-overflow).
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
    void Text(std::string_view text) {
        for (char c : text)
            m_out[m_at++] = std::uint8_t(c);
    }
    void LittleEndian(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_out[m_at++] = std::uint8_t((value >> (8 * i)) & 0xFF);
    }

private:
    std::vector<std::uint8_t>& m_out;
    std::size_t m_at = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
    constexpr int kChannels = 1, kBits = 16;
    constexpr int kBlockAlign = kChannels * kBits / 8;
    constexpr std::uint32_t kHeaderBytes = 44;
    const auto dataBytes = std::uint32_t(samples.size() * kBlockAlign);
    std::vector<std::uint8_t> out(kHeaderBytes + dataBytes);
    ByteWriter w(out);
    w.Text("RIFF");
    w.LittleEndian(kHeaderBytes - 8 + dataBytes, 4);
    w.Text("WAVE");
    w.Text("fmt ");
    w.LittleEndian(16, 4);
    w.LittleEndian(1, 2);  // PCM
    w.LittleEndian(kChannels, 2);
    w.LittleEndian(kSampleRate, 4);
    w.LittleEndian(kSampleRate * kBlockAlign, 4);
    w.LittleEndian(kBlockAlign, 2);
    w.LittleEndian(kBits, 2);
    w.Text("data");
    w.LittleEndian(dataBytes, 4);
    for (float s : samples) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        w.LittleEndian(std::uint32_t(std::int16_t(v)) & 0xFFFFU, 2);
    }
    return out;
}

}  // namespace artgen
