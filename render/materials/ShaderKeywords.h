#pragma once
// A set of up to 32 shader keyword indices in one 32-bit value, with a process-wide table of
// the keyword names (filled at start by ShaderKeywordExtensions). The renderer wrapper keys
// its material variants by such a set; a variant switches its keywords on by name.
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

namespace Takrel {

class ShaderKeywords {
public:
    static constexpr int MaxKeywordCount = 32;

    ShaderKeywords() = default;
    explicit ShaderKeywords(uint32_t bits) : keywords(bits) {}

    // Indices must lie in 0-31 (a failed assertion is logged; the bit is index modulo 32).
    void SetKeyword(int index);
    void UnsetKeyword(int index);
    void ToggleKeyword(int index);
    bool HasKeyword(int index) const;
    void Merge(const ShaderKeywords& other) { keywords |= other.keywords; }
    bool IsEmpty() const { return keywords == 0; }
    bool Equals(const ShaderKeywords& other) const { return keywords == other.keywords; }
    int GetHashCode() const { return static_cast<int>(keywords); }
    uint32_t value() const { return keywords; }
    friend bool operator==(const ShaderKeywords& a, const ShaderKeywords& b) { return a.keywords == b.keywords; }

    // The name table; an index outside 0-31 raises IndexOutOfRangeException.
    static const std::string& GetKeywordName(int index);
    static void SetKeywordName(int index, std::string name);

    // Walks the set bits in increasing order.
    class KeyworkdEnumerator {
    public:
        explicit KeyworkdEnumerator(uint32_t bits) : bits_(bits) {}
        // Advances to the next set bit; false at the end.
        bool MoveNext();
        int Current() const { return index_; }
        void Reset() { index_ = -1; }

    private:
        uint32_t bits_;
        int index_ = -1;
    };
    KeyworkdEnumerator GetEnumerator() const { return KeyworkdEnumerator(keywords); }

    // Range-for over the set indices.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;
        iterator(uint32_t bits, bool end) : e_(bits) {
            if (end) done_ = true;
            else done_ = !e_.MoveNext();
        }
        int operator*() const { return e_.Current(); }
        iterator& operator++() {
            done_ = !e_.MoveNext();
            return *this;
        }
        bool operator==(const iterator& other) const { return done_ == other.done_ && (done_ || e_.Current() == other.e_.Current()); }

    private:
        KeyworkdEnumerator e_;
        bool done_;
    };
    iterator begin() const { return iterator(keywords, false); }
    iterator end() const { return iterator(keywords, true); }

    // Serialised as "keywords".
    uint32_t keywords = 0;

private:
    static std::array<std::string, MaxKeywordCount>& KeywordNames();
};

} // namespace Takrel
