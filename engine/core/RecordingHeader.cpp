/*
 * Turns recording text into a map of keys and values, and formats single lines of the same shape.
 * Parse cuts the text into lines, Split picks out the matching ones, and their parts are copied
 * into the map, so the result outlives the text. FormatLine applies the same key check and value
 * limit, so Split accepts what it returns.
 */
#include "engine/core/RecordingHeader.h"

namespace engine {
namespace {

bool IsKey(std::string_view key) {
    if (key.empty() || key.size() > RecordingHeader::kMaxKeyBytes) return false;
    if (key.front() < 'a' || key.front() > 'z') return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// "# key value": the key and the value, or nothing for a line of another shape.
std::optional<std::pair<std::string_view, std::string_view>> Split(std::string_view line) {
    if (!line.starts_with("# ")) return std::nullopt;
    line.remove_prefix(2);
    const std::size_t space = line.find(' ');
    // "# seed" has no second blank and is skipped, while "# seed " gives an empty value.
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, space);
    if (!IsKey(key)) return std::nullopt;
    return std::pair{key, line.substr(space + 1)};
}

}  // namespace

std::optional<RecordingHeader> RecordingHeader::Parse(std::string_view text, std::string* error) {
    RecordingHeader header;
    auto fail = [&](std::string why) -> std::optional<RecordingHeader> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a line break `end` is npos, and end + 1 would wrap to 0 and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto kv = Split(line);
        if (!kv) continue;
        if (kv->second.size() > kMaxValueBytes)
            return fail(std::string("the value of '").append(kv->first).append("' is too long"));
        // Checked before the insert, so a 65th pair fails even when it repeats a key.
        if (header.m_values.size() >= kMaxKeys) return fail("too many header lines");
        if (!header.m_values.emplace(kv->first, kv->second).second)
            return fail(std::string("'").append(kv->first).append("' is given twice"));
    }
    return header;
}

std::string RecordingHeader::FormatLine(std::string_view key, std::string_view value) {
    // Parse would read a line break inside the value as the start of another line.
    if (!IsKey(key) || value.size() > kMaxValueBytes ||
        value.find_first_of("\r\n") != std::string_view::npos)
        return {};
    std::string line = "# ";
    line.append(key).append(" ").append(value);
    return line;
}

const std::string* RecordingHeader::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

}  // namespace engine
