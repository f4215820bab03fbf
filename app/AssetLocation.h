// Where the game's assets are, found from the executable's own folder so that the game runs from
// wherever it was installed (any prefix) and from its build folder alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The folders looked at, in order: the installed layout (<prefix>/bin/doubledrop beside
// <prefix>/share/doubledrop), a folder "assets" beside the executable, and the build tree's
// (<build>/app/doubledrop beside <build>/assets).
std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& executableDir);

// The first candidate that holds the game's configuration tables; nothing when none does.
std::optional<std::filesystem::path> FindAssets(const std::filesystem::path& executableDir);

// The folder of compiled translations: <prefix>/share/locale when installed, <build>/locale in
// the build tree; the first that holds <language>/LC_MESSAGES/<catalogue>.
std::optional<std::filesystem::path> FindLocale(const std::filesystem::path& executableDir,
                                                const std::string& language,
                                                const std::string& catalogue);

// The folder of the running executable.
std::filesystem::path ExecutableDir();

}  // namespace app
