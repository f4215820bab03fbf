// A dictionary that enumerates in the order keys were first added. The configuration tables are
// keyed by id but must list their rows in the order the file gives them.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;

    // Adds once: false, and the map unchanged, when the key is already there.
    bool TryAdd(K key, V value) {
        if (m_index.contains(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }

    std::size_t Count() const { return m_entries.size(); }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    // (key, value) pairs in insertion order.
    typename std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, std::size_t> m_index;
};

}  // namespace game
