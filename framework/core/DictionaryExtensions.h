#pragma once
// Helpers over maps (std::map, std::unordered_map and the like).
#include <vector>

namespace Takrel {

class DictionaryExtensions {
public:
    // Removes every entry for which filter(key, value) is true. The keys are collected while
    // the map is walked and removed after the walk, so the map is never changed during it.
    // Main thread only: the collecting list is shared by all calls with the same key type
    // (no allocation per call); a nested call (a filter that calls RemoveAll) gets its own list.
    template <class Map, class Filter>
    static void RemoveAll(Map& map, Filter&& filter) {
        using Key = typename Map::key_type;
        auto& shared = RemoveList<Key>();
        bool nested = shared.busy;
        std::vector<Key> own;
        std::vector<Key>& keys = nested ? own : shared.keys;
        shared.busy = true;
        struct Release {
            SweepList<Key>& list;
            bool nested;
            ~Release() {
                if (!nested) {
                    list.keys.clear();
                    list.busy = false;
                }
            }
        } release{shared, nested};
        for (const auto& [key, value] : map)
            if (filter(key, value)) keys.push_back(key);
        for (const auto& key : keys) map.erase(key);
    }

    template <class Key>
    struct SweepList {
        std::vector<Key> keys;
        bool busy = false;
    };
    // The sweep list of a key type, made on first use.
    template <class Key>
    static SweepList<Key>& RemoveList() {
        static SweepList<Key> list;
        return list;
    }
};

} // namespace Takrel
