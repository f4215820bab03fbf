// The library's files in the data folder: whole files written so that a crash never leaves half
// of one, and local logs that are appended to and kept small.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vexo_impl {

// Writes a temporary file beside `path`, flushes it to the disk and renames it over `path`;
// false (and `error` says why) when it could not.
bool WriteDurably(const std::filesystem::path& path, std::string_view content, std::string* error);

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path);

// Appends one line to a local log under <data>/vexo; past 1 MiB the log moves to "<name>.1"
// (replacing the older one) and starts afresh. Nothing without a data folder.
void AppendLocalLog(const char* name, std::string_view line);

// The time now as UTC, "2024-05-01T12:00:00Z".
std::string UtcTimestamp();

}  // namespace vexo_impl
