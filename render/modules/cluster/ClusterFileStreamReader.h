#pragma once
// Reads the cluster data stream of a baked scene: a 20-byte little-endian header (vertex
// count, position scale, uv scale, index count I, vertex word count W), I int32 indices and W
// uint32 vertex words; bytes after them are ignored. The counts come from outside and are
// checked before anything is read: I >= 0, W >= 0 and 20 + 4I + 4W <= the length, in 64-bit
// arithmetic. A damaged stream gives nothing (the data then stays invalid and is not drawn).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Zemble {
class TextAsset;
}

namespace Vesk::Rendering::SRP::Cluster {

struct ClusterStream {
    std::vector<int32_t> indices;
    std::vector<uint32_t> vertices;
    uint32_t verticesCount = 0;
    float verticesScale = 1.0f;
    float verticesUVScale = 1.0f;
};

class ClusterFileStreamReader {
public:
    static constexpr size_t kHeaderSize = 20;
    // Null text asset: an empty stream with scales 1. A damaged stream: nothing, with the
    // reason in `error`.
    static std::optional<ClusterStream> Read(const Zemble::TextAsset* asset, std::string& error);
    static std::optional<ClusterStream> Read(std::span<const uint8_t> bytes, std::string& error);
};

} // namespace Vesk::Rendering::SRP::Cluster
