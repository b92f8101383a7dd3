#include "render/modules/cluster/ClusterFileStreamReader.h"

#include <bit>
#include <cstring>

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
    s.indices.resize(size_t(indexCount));
    s.vertices.resize(size_t(wordCount));
    size_t at = kHeaderSize;
    for (int32_t i = 0; i < indexCount; ++i, at += 4) s.indices[size_t(i)] = int32_t(Word(bytes, at));
    for (int32_t i = 0; i < wordCount; ++i, at += 4) s.vertices[size_t(i)] = Word(bytes, at);
    return s;
}

} // namespace Vesk::Rendering::SRP::Cluster
