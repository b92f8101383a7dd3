#pragma once
// A map whose values are held weakly: the owner of each value decides its lifetime. A released
// value leaves a dead entry behind until GC runs or the key is set or removed. Main thread only.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Errors.h"

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class WeakDictionary {
public:
    // The live value, or null when it has been released. Throws KeyNotFoundException for a key
    // that is not in the map.
    std::shared_ptr<V> operator[](const K& key) const {
        auto it = _dict.find(key);
        if (it == _dict.end()) throw Zemble::KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second.lock();
    }

    // Stores the value under the key; never replaces a live value (ArgumentException "key exists").
    void Set(const K& key, const std::shared_ptr<V>& value) { Add(key, value); }

    bool TryGetValue(const K& key, std::shared_ptr<V>& value) const {
        auto it = _dict.find(key);
        value = it == _dict.end() ? nullptr : it->second.lock();
        return value != nullptr;
    }

    // True for live and dead entries alike.
    bool ContainsKey(const K& key) const { return _dict.find(key) != _dict.end(); }

    bool Remove(const K& key) { return _dict.erase(key) > 0; }
    void TryRemove(const K& key) { _dict.erase(key); }

    // Drops every dead entry.
    void GC() {
        std::vector<K> dead;
        for (const auto& [key, ref] : _dict)
            if (ref.expired()) dead.push_back(key);
        for (const K& key : dead) _dict.erase(key);
    }

    std::size_t Count() const { return _dict.size(); }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_dict.size());
        for (const auto& entry : _dict) keys.push_back(entry.first);
        return keys;
    }

    // The values in the order of Keys(), null for each dead entry.
    std::vector<std::shared_ptr<V>> Values() const {
        std::vector<std::shared_ptr<V>> values;
        values.reserve(_dict.size());
        for (const auto& entry : _dict) values.push_back(entry.second.lock());
        return values;
    }

private:
    void Add(const K& key, const std::shared_ptr<V>& value) {
        auto it = _dict.find(key);
        if (it != _dict.end()) {
            if (!it->second.expired()) throw Zemble::ArgumentException("key exists");
            it->second = value;
            return;
        }
        _dict.emplace(key, std::weak_ptr<V>(value));
    }

    std::unordered_map<K, std::weak_ptr<V>, Hash, KeyEqual> _dict;
};

namespace Takrel {
using ::WeakDictionary;
}
