/*
 * Keeps one table of layer names for the whole process, where a layer's index is also its bit in a
 * mask. Lookups scan it in index order, so the lowest layer wins when two share a name.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, LayerMask::kCount>& Names() {
    static std::array<std::string, LayerMask::kCount> names = [] {
        std::array<std::string, LayerMask::kCount> n;
        n[LayerMask::kDefault] = "Default";
        n[LayerMask::kUI] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void LayerMask::Define(int index, std::string_view name) {
    if (index < 0 || index >= kCount) return;
    Names()[static_cast<std::size_t>(index)] = std::string(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto name : names) {
        const int l = NameToLayer(name);
        // Skips -1, which is no valid shift. "UI" adds 1u << 5 = 32, and the unsigned 1 keeps
        // layer 31 in range.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void LayerMask::ResetNames() {
    auto& n = Names();
    n.fill({});
    n[kDefault] = "Default";
    n[kUI] = "UI";
}

}  // namespace engine
