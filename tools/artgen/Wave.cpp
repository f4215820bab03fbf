#include "tools/artgen/Wave.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace artgen {

namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
    constexpr int kChannels = 1, kBits = 16;
    constexpr int kBlockAlign = kChannels * kBits / 8;
    const auto dataBytes = std::uint32_t(samples.size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, kChannels, 2);
    PutLittleEndian(out, kSampleRate, 4);
    PutLittleEndian(out, kSampleRate * kBlockAlign, 4);
    PutLittleEndian(out, kBlockAlign, 2);
    PutLittleEndian(out, kBits, 2);
    PutText(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (float s : samples) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLittleEndian(out, std::uint32_t(std::int16_t(v)) & 0xFFFFU, 2);
    }
    return out;
}

}  // namespace artgen
