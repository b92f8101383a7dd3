#pragma once
// PositionMap: an ordered map from int to V kept as one sorted array. The emoji parser writes
// its keys (positions, glyph numbers) in rising order, so a write is an append; the array keeps
// its room when cleared, so a text parsed again allocates nothing.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace EmojiTextSpace {

template <class V>
class PositionMap {
public:
    using value_type = std::pair<int, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    iterator find(int key) {
        iterator it = LowerBound(key);
        return it != items_.end() && it->first == key ? it : items_.end();
    }
    const_iterator find(int key) const {
        const_iterator it = std::lower_bound(items_.begin(), items_.end(), key, Less);
        return it != items_.end() && it->first == key ? it : items_.end();
    }
    std::size_t count(int key) const { return find(key) != end() ? 1 : 0; }

    // The value at key, default-made and put in its place when missing.
    V& operator[](int key) {
        if (items_.empty() || items_.back().first < key) return items_.emplace_back(key, V{}).second;
        iterator it = LowerBound(key);
        if (it == items_.end() || it->first != key) it = items_.emplace(it, key, V{});
        return it->second;
    }

private:
    static bool Less(const value_type& item, int key) { return item.first < key; }
    iterator LowerBound(int key) { return std::lower_bound(items_.begin(), items_.end(), key, Less); }

    std::vector<value_type> items_;
};

} // namespace EmojiTextSpace
