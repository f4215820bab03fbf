// Whole-file reads and writes. Writes never leave a half-written file behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes `content` to a temporary file beside `path`, flushes it to the disk and renames it over
// `path`, so the file is always either the old or the new complete text. On failure the old
// file is untouched, the temporary file is removed and `error` (if given) says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

}  // namespace engine
