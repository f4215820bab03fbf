#include "engine/json/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine::json {

std::string WriteFloat(double value) {
    std::string text;
    AppendFloat(text, value);
    return text;
}

void AppendFloat(std::string& out, double value) {
    // JSON has no NaN or infinity; writing one would leave a save file that no longer parses, so
    // the best we can store is a neutral number.
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUnit(std::string& out, std::uint32_t unit) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x10000) {
        AppendUnit(out, cp);
        return;
    }
    const std::uint32_t offset = cp - 0x10000;
    AppendUnit(out, 0xD800 + (offset >> 10));
    AppendUnit(out, 0xDC00 + (offset & 0x3FF));
}

// Decodes the UTF-8 sequence starting at text[i]. Returns the number of bytes it spans, or 0 if
// it is not a well-formed sequence (truncated, overlong, a surrogate or beyond U+10FFFF).
std::size_t DecodeSequence(std::string_view text, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

const char* ShortEscape(char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return nullptr;
    }
}

bool Plain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte <= 0x7E && c != '"' && c != '\\';
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        // Runs of plain characters (all of most texts: keys, names, numbers) go in at once.
        std::size_t run = i;
        while (run < utf8.size() && Plain(utf8[run]))
            ++run;
        if (run > i) {
            out.append(utf8, i, run - i);
            i = run;
            continue;
        }
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (const char* escape = ShortEscape(utf8[i])) {
            out += escape;
            ++i;
        } else if (byte >= 0x20 && byte <= 0x7E) {
            out += utf8[i];
            ++i;
        } else if (byte < 0x80) {
            AppendUnit(out, byte);
            ++i;
        } else {
            char32_t cp = 0;
            const std::size_t length = DecodeSequence(utf8, i, cp);
            // A broken byte costs one replacement character; decoding resumes at the next byte so
            // the valid text after it survives.
            AppendCodePoint(out, length == 0 ? kReplacement : cp);
            i += length == 0 ? 1 : length;
        }
    }
}

}  // namespace engine::json
