// The native library's string maps: key/value attributes carried into the library. A handle
// belongs to its creator from vexo_cmap_init_str_str until vexo_cmap_cleanup; the library copies
// keys and values, which are released after each call.
#pragma once

#include <cstdint>

#include "game/sdk/EntryPoint.h"

namespace vexo {

class CMap_c {
public:
    using CMap = void*;

    static inline constinit EntryPoint<CMap()> vexo_cmap_init_str_str{"vexo_cmap_init_str_str"};
    static inline constinit EntryPoint<void(CMap cmap, const char* key, const char* value)>
        vexo_cmap_setValue_str_str{"vexo_cmap_setValue_str_str"};
    static inline constinit EntryPoint<void(CMap cmap)> vexo_cmap_cleanup{"vexo_cmap_cleanup"};
};

}  // namespace vexo
