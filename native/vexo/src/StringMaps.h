// The string maps behind the opaque handles of vexo_cmap_*: insertion order kept, a key set
// again keeps its place and takes the new value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexo_impl {

struct StringMap {
    int32_t serial = 0;
    std::vector<std::pair<std::string, std::string>> entries;

    void Set(std::string key, std::string value) {
        for (auto& [k, v] : entries) {
            if (k == key) {
                v = std::move(value);
                return;
            }
        }
        entries.emplace_back(std::move(key), std::move(value));
    }
};

// A copy of a live map, or nothing for a handle that is not one.
std::optional<StringMap> CopyMap(void* handle);
// "map#<serial>" for the journal.
std::string MapArg(void* handle);
int32_t LiveMapCount();

}  // namespace vexo_impl
