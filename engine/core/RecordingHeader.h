// The self-describing lines of a recording: "# key value" comments, which every reader of the
// input format skips as comments. A key is a lower-case word (letters, digits, '-'); the value
// is the rest of the line. Lines that are comments of another shape are skipped here too.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RecordingHeader {
public:
    static constexpr std::size_t kMaxKeyBytes = 32;
    static constexpr std::size_t kMaxValueBytes = 4u << 20;
    static constexpr std::size_t kMaxKeys = 64;

    // Nothing (and `error` says why) for a key given twice, a value too long or too many keys:
    // a header that can be read two ways is read neither.
    static std::optional<RecordingHeader> Parse(std::string_view text,
                                                std::string* error = nullptr);

    // The line for `key` (no line break); empty when the key is no word or the value holds a
    // line break or is too long.
    static std::string FormatLine(std::string_view key, std::string_view value);

    const std::string* Find(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Values() const { return m_values; }

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace engine
