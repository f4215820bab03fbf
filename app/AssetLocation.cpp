/*
 * Works out, from the executable's own folder, where the program's data lies: ExecutableDir gives
 * the starting point, and each search probes a short ordered list of neighbouring folders for one
 * file that must be there. The first hit wins, and nothing is remembered, so every call looks at
 * the disk again.
 */
#include "app/AssetLocation.h"

namespace app {

std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& executableDir) {
    return {executableDir.parent_path() / "share" / "doubledrop", executableDir / "assets",
            executableDir.parent_path() / "assets"};
}

// A folder counts only when it holds the tables: an unrelated "assets" or a half-installed share
// folder must not win over the real one.
std::optional<std::filesystem::path> FindAssets(const std::filesystem::path& executableDir) {
    for (const auto& candidate : AssetCandidates(executableDir)) {
        std::error_code ec;
        // With an error code a missing or unreadable candidate does not throw; it counts as no
        // match and the search goes on.
        if (std::filesystem::is_regular_file(candidate / "Config" / "LevelInfo.json", ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindLocale(const std::filesystem::path& executableDir,
                                                const std::string& language,
                                                const std::string& catalogue) {
    for (const auto& candidate : {executableDir.parent_path() / "share" / "locale",
                                  executableDir.parent_path() / "locale"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate / language / "LC_MESSAGES" / catalogue, ec))
            return candidate;
    }
    return std::nullopt;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the /proc link cannot be read, the working directory stands in.
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace app
