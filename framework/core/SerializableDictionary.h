#pragma once
// A dictionary that the engine's serializer can store: before serialization its entries are
// laid out in `data` as key-value pairs, after deserialization they are read back from there.
// Enumeration follows insertion order. As a serialised component field it is stored as an array
// of {"Key": ..., "Value": ...} objects. Main thread only.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

template <class K, class V>
struct KeyValuePair {
    K Key{};
    V Value{};
    bool operator==(const KeyValuePair&) const = default;
};

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class SerializableDictionary {
public:
    using Pair = KeyValuePair<K, V>;

    // The stored form; present only around serialization.
    std::vector<Pair> data;

    std::size_t Count() const { return entries_.size(); }

    // Throws ArgumentException for a key that is already present.
    void Add(const K& key, V value) {
        if (index_.find(key) != index_.end())
            throw Zemble::ArgumentException("An item with the same key has already been added.");
        index_.emplace(key, entries_.size());
        entries_.push_back(Pair{key, std::move(value)});
    }

    // Adds or replaces.
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it == index_.end()) Add(key, std::move(value));
        else entries_[it->second].Value = std::move(value);
    }

    // Throws KeyNotFoundException for a missing key.
    const V& Get(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw Zemble::KeyNotFoundException("The given key was not present in the dictionary.");
        return entries_[it->second].Value;
    }
    V& Get(const K& key) {
        return const_cast<V&>(std::as_const(*this).Get(key));
    }

    bool TryGetValue(const K& key, V& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        value = entries_[it->second].Value;
        return true;
    }

    bool ContainsKey(const K& key) const { return index_.find(key) != index_.end(); }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t slot = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(slot));
        for (auto& entry : index_)
            if (entry.second > slot) --entry.second;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    void OnBeforeSerialize() { data = entries_; }

    // Rebuilds the entries from `data` in array order; a repeated key fails with the duplicate-key
    // error and leaves the pairs read so far.
    void OnAfterDeserialize() {
        Clear();
        std::vector<Pair> pairs = std::move(data);
        data.clear();
        for (Pair& pair : pairs) Add(pair.Key, std::move(pair.Value));
    }

private:
    std::vector<Pair> entries_;
    std::unordered_map<K, std::size_t, Hash, KeyEqual> index_;
};

} // namespace Takrel

namespace Zemble {

template <class K, class V, class H, class E>
struct FieldCodec<Takrel::SerializableDictionary<K, V, H, E>> {
    using Dictionary = Takrel::SerializableDictionary<K, V, H, E>;
    static nlohmann::json Write(const Dictionary& value, const SerializeContext& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& pair : value)
            out.push_back({{"Key", FieldCodec<K>::Write(pair.Key, c)}, {"Value", FieldCodec<V>::Write(pair.Value, c)}});
        return out;
    }
    static void Read(const nlohmann::json& json, Dictionary& value, const SerializeContext& c) {
        value.data.clear();
        for (const auto& entry : json) {
            typename Dictionary::Pair pair;
            FieldCodec<K>::Read(entry.at("Key"), pair.Key, c);
            FieldCodec<V>::Read(entry.at("Value"), pair.Value, c);
            value.data.push_back(std::move(pair));
        }
        try {
            value.OnAfterDeserialize();
        } catch (const ArgumentException& error) {
            // Stored data with a repeated key: keep the pairs before it and say so.
            Debug::LogError(std::string("SerializableDictionary: ") + error.what());
        }
    }
    static void Copy(const Dictionary& from, Dictionary& to, const CloneContext& c) {
        to.Clear();
        for (const auto& pair : from) {
            K key{};
            V item{};
            FieldCodec<K>::Copy(pair.Key, key, c);
            FieldCodec<V>::Copy(pair.Value, item, c);
            to.Add(key, std::move(item));
        }
    }
};

} // namespace Zemble
