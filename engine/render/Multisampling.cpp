/*
 * Turns the stored setting and the renderer's name into a sample count: Stored() lets through only
 * values Choose() can use, and its -1 makes Choose() go by the name.
 */
#include "engine/render/Multisampling.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Settings.h"

namespace engine {
namespace {

constexpr int kOnAGpu = 4;

std::string Lower(std::string_view text) {
    std::string out(text);
    // Bytes go in as unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool Multisampling::IsSoftwareRenderer(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // Mesa's llvmpipe, softpipe, swrast ("Software Rasterizer") and OpenSWR; Vulkan's lavapipe
    // under zink; Google's SwiftShader; Windows' own GDI fallback.
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swr",
                                 "lavapipe", "swiftshader", "gdi generic"}) {
        // A match anywhere counts, so version text around the name does no harm.
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

int Multisampling::Stored() {
    const int stored = Settings::GetInt(kSettingKey, kAutomatic);
    if (stored == kAutomatic || stored == 0 || stored == 2 || stored == 4 || stored == 8)
        return stored;
    Settings::ReportUnusable(kSettingKey, std::to_string(kAutomatic) + " (chosen by the renderer)");
    return kAutomatic;
}

int Multisampling::Choose(std::string_view glRenderer, int requested, int maxSamples) {
    const int most = std::max(maxSamples, 0);
    // With 8 requested and a limit of 4 this gives 4; 0 stays 0, which keeps multisampling off on
    // a GPU too.
    if (requested >= 0) return std::min(requested, most);
    return IsSoftwareRenderer(glRenderer) ? 0 : std::min(kOnAGpu, most);
}

}  // namespace engine
