// Named layers (32 of them, as physics filters and cameras use them) and the tags in use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;

    // Gives layer `index` a name; layer 0 is "Default" and 5 is "UI" from the start.
    static void Define(int index, std::string_view name);
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // A mask with the bits of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void ResetNames();
};

}  // namespace engine
