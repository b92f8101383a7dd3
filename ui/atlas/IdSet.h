#pragma once
// A set of ints in one open-addressed table: inserting and erasing allocate only when the table
// grows, so a packer's steady cycles (the same ids removed and added again) allocate nothing.
#include <climits>
#include <cstddef>
#include <vector>

namespace Vesk::Rendering::SRP::DynamicAtlas {

class IdSet {
public:
    bool insert(int id) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(id), firstFree = SIZE_MAX;
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == id) return false;
            if (slots_[i] == kTomb && firstFree == SIZE_MAX) firstFree = i;
            if (slots_[i] == kEmpty) break;
        }
        if (firstFree == SIZE_MAX) {
            firstFree = i;
            ++used_;
        }
        slots_[firstFree] = id;
        ++size_;
        return true;
    }
    // The number of ids erased (0 or 1).
    size_t erase(int id) {
        size_t i = Find(id);
        if (i == SIZE_MAX) return 0;
        slots_[i] = kTomb;
        --size_;
        return 1;
    }
    size_t count(int id) const { return Find(id) == SIZE_MAX ? 0 : 1; }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    // Room for n ids, so that inserting and erasing up to n of them (in any turn) allocates
    // nothing more.
    void reserve(size_t n) {
        size_t capacity = 16;
        while (capacity < (n + 1) * 4) capacity *= 2;
        if (slots_.size() < capacity) {
            std::vector<int> old;
            old.swap(slots_);
            slots_.assign(capacity, kEmpty);
            size_ = used_ = 0;
            for (int s : old)
                if (s != kEmpty && s != kTomb) insert(s);
        }
        spare_.reserve(capacity);
    }
    // Keeps the table's memory.
    void clear() {
        for (int& s : slots_) s = kEmpty;
        size_ = used_ = 0;
    }

private:
    static constexpr int kEmpty = INT_MIN;
    static constexpr int kTomb = INT_MIN + 1;

    size_t Home(int id) const { return (size_t(unsigned(id)) * 2654435761u) & (slots_.size() - 1); }
    size_t Find(int id) const {
        if (slots_.empty() || id == kEmpty || id == kTomb) return SIZE_MAX;
        for (size_t i = Home(id), n = 0; n < slots_.size(); i = (i + 1) & (slots_.size() - 1), ++n) {
            if (slots_[i] == id) return i;
            if (slots_[i] == kEmpty) return SIZE_MAX;
        }
        return SIZE_MAX;
    }
    // Also run when tombstones fill the table: the previous table is kept as the spare, so
    // clearing them out again and again (ids erased and inserted each cycle) allocates nothing.
    void Grow() {
        spare_.swap(slots_);
        // Twice the live ids (tombstones are dropped), at least 16 slots.
        size_t capacity = 16;
        while (capacity < (size_ + 1) * 4) capacity *= 2;
        slots_.assign(capacity, kEmpty);
        size_ = used_ = 0;
        for (int s : spare_)
            if (s != kEmpty && s != kTomb) insert(s);
        // A growing table gets its spare at once.
        spare_.reserve(slots_.size());
    }

    std::vector<int> slots_;
    std::vector<int> spare_;
    size_t size_ = 0;
    size_t used_ = 0;  // live ids and tombstones
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
