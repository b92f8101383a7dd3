#include "render/modules/cluster/ClusterFileStreamReader.h"

#include <bit>
#include <compare>
#include <cstddef>
#include <cstring>
#include <iterator>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "framework/core/Endian.h"
#include "platform/engine/assets/TextAsset.h"

namespace Vesk::Rendering::SRP::Cluster {

namespace {
uint32_t Word(std::span<const uint8_t> bytes, size_t offset) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    if constexpr (std::endian::native == std::endian::big) v = Takrel::Endian::ReverseBytes(v);
    return v;
}
// Little-endian 32-bit words read from unaligned bytes, as an iterator a vector can assign from.
template <class T>
struct WordIterator {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;
    const uint8_t* at;
    T operator*() const {
        uint32_t v;
        std::memcpy(&v, at, 4);
        if constexpr (std::endian::native == std::endian::big) v = Takrel::Endian::ReverseBytes(v);
        return T(v);
    }
    T operator[](difference_type n) const { return *(*this + n); }
    WordIterator& operator++() { return at += 4, *this; }
    WordIterator operator++(int) { WordIterator old = *this; at += 4; return old; }
    WordIterator& operator--() { return at -= 4, *this; }
    WordIterator operator--(int) { WordIterator old = *this; at -= 4; return old; }
    WordIterator& operator+=(difference_type n) { return at += 4 * n, *this; }
    WordIterator& operator-=(difference_type n) { return at -= 4 * n, *this; }
    friend WordIterator operator+(WordIterator i, difference_type n) { return i += n; }
    friend WordIterator operator+(difference_type n, WordIterator i) { return i += n; }
    friend WordIterator operator-(WordIterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(WordIterator a, WordIterator b) { return (a.at - b.at) / 4; }
    friend auto operator<=>(const WordIterator& a, const WordIterator& b) = default;
};

// A baked scene's blocks run to tens of MiB of fresh memory, and faulting it in 4 KiB pages
// costs several times the copy itself, so such blocks ask for huge pages. (Mapping the pages
// in bulk before the copy was slower where huge pages are to be had: it clears the memory
// ahead of the copy, out of the cache.) All of it is a hint: where the system declines, the
// words are the same and the reader only slower.
#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr size_t kPage = 4096;
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kHugeBlock = 4 * kHugePage;
#if defined(MADV_COLLAPSE)
constexpr int kCollapse = MADV_COLLAPSE;
#else
constexpr int kCollapse = 25;
#endif

void Advise(uintptr_t begin, uintptr_t end, int advice) {
    begin &= ~(kPage - 1);
    end = (end + kPage - 1) & ~(kPage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}
#endif

// Room for n words, not yet written.
template <class T>
void ReserveFresh(std::vector<T>& words, size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (n * sizeof(T) >= kHugeBlock) {
        // A whole number of huge pages including the allocator's header: the system then places
        // the block on a huge-page boundary, so its last pages are huge too (at most one huge
        // page of room past the words).
        const size_t bytes = ((n * sizeof(T) + kPage + kHugePage - 1) & ~(kHugePage - 1)) - kPage;
        words.reserve(bytes / sizeof(T));
        const uintptr_t data = reinterpret_cast<uintptr_t>(words.data());
        Advise(data, data + words.capacity() * sizeof(T), MADV_HUGEPAGE);
        // The allocator wrote its header before the advice, so the first huge page would be
        // made of small ones: it is made huge now, while it holds only that header.
        if ((data & (kHugePage - 1)) < kPage) Advise(data, data + kHugePage - kPage, kCollapse);
        return;
    }
#endif
    words.reserve(n);
}

} // namespace

std::optional<ClusterStream> ClusterFileStreamReader::Read(const Zemble::TextAsset* asset, std::string& error) {
    if (!asset) return ClusterStream{};
    return Read(std::span<const uint8_t>(asset->bytes()), error);
}

std::optional<ClusterStream> ClusterFileStreamReader::Read(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < kHeaderSize) {
        error = "the stream has " + std::to_string(bytes.size()) + " bytes, fewer than its 20-byte header";
        return std::nullopt;
    }
    ClusterStream s;
    s.verticesCount = Word(bytes, 0);
    s.verticesScale = std::bit_cast<float>(Word(bytes, 4));
    s.verticesUVScale = std::bit_cast<float>(Word(bytes, 8));
    const int32_t indexCount = int32_t(Word(bytes, 12)), wordCount = int32_t(Word(bytes, 16));
    if (indexCount < 0 || wordCount < 0) {
        error = "negative counts (" + std::to_string(indexCount) + " indices, " + std::to_string(wordCount) + " vertex words)";
        return std::nullopt;
    }
    const uint64_t needed = uint64_t(kHeaderSize) + 4 * uint64_t(indexCount) + 4 * uint64_t(wordCount);
    if (needed > bytes.size()) {
        error = std::to_string(indexCount) + " indices and " + std::to_string(wordCount) + " vertex words need " + std::to_string(needed) +
                " bytes; the stream has " + std::to_string(bytes.size());
        return std::nullopt;
    }
    // One pass per block, straight into reserved room (no zero fill first).
    const uint8_t* at = bytes.data() + kHeaderSize;
    ReserveFresh(s.indices, size_t(indexCount));
    ReserveFresh(s.vertices, size_t(wordCount));
    s.indices.assign(WordIterator<int32_t>{at}, WordIterator<int32_t>{at + 4 * size_t(indexCount)});
    at += 4 * size_t(indexCount);
    s.vertices.assign(WordIterator<uint32_t>{at}, WordIterator<uint32_t>{at + 4 * size_t(wordCount)});
    return s;
}

} // namespace Vesk::Rendering::SRP::Cluster
