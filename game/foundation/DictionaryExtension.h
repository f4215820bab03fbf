// Lookups on the configuration tables that a missing key must not break.
#pragma once

#include <type_traits>
#include <vector>

#include "game/foundation/InsertionOrderedMap.h"

namespace game {

class DictionaryExtension {
public:
    // The value under `key`, or V's default (null for pointers) when there is none.
    template <class K, class V>
    static V TryGet(const InsertionOrderedMap<K, V>& map, const std::type_identity_t<K>& key) {
        const V* value = map.Find(key);
        return value ? *value : V{};
    }

    // Every value, in the order the keys were added.
    template <class K, class V>
    static std::vector<V> GetValueList(const InsertionOrderedMap<K, V>& map) {
        std::vector<V> values;
        values.reserve(map.Count());
        for (const auto& [key, value] : map)
            values.push_back(value);
        return values;
    }
};

}  // namespace game
