#pragma once
// The walk map and its path finder: one byte per cell, loaded from Base64 text of a 5-byte
// LZMA properties header and an LZMA stream that ends with its end marker. Cells are
// (x, z), index x + z * Width. Only non-zero cells have nodes, grouped by column so a
// node is found by a search inside its column. Main thread only; one search at a time.
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "actors/movement/GridNode.h"
#include "actors/movement/GridPoint.h"

namespace Takrel {

class GridFindWay {
public:
    // A search gives up after this many queue entries taken.
    static constexpr int32_t kMaxSearchEntries = 1000000;
    // Rows are 16-bit in the nodes.
    static constexpr int32_t kMaxHeight = 32767;
    static constexpr uint32_t kDictionarySize = 0x100000;

    struct TargetResult {
        int32_t x = 0;
        int32_t z = 0;
        int32_t range = 0;
    };

    // Only sizes the buffers; Width and Height stay 0.
    GridFindWay(int32_t width, int32_t height, int32_t valuedCount);

    // The most cells a map may have (width * height); 64 Mi unless changed.
    static int64_t MaxCells();
    static void SetMaxCells(int64_t cells);

    // Loads a map; true only when a whole map was loaded. A failed load leaves an empty
    // map (Width = Height = 0); a stream that decodes to fewer cells keeps the map with the
    // missing cells 0 and returns false. A decoded header shorter than 5 bytes throws.
    bool NewLoadData(int32_t width, int32_t height, std::string_view text, int32_t valuedCount);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    bool FindWay(int32_t sx, int32_t sz, int32_t tx, int32_t tz, bool highArea);
    void GenerateInflexPoints(int32_t maxDistance);
    int32_t GetPathLenth() const { return static_cast<int32_t>(pathPoints_.size()); }
    // The index-th point from the path's start; throws ArgumentOutOfRangeException outside.
    GridPoint GetPathPoint(int32_t index) const;

    bool IsBlock(int32_t x, int32_t z, bool highArea) const;
    bool IsBlockFindWay(int32_t x, int32_t z) const;
    bool IsInSafeArea(int32_t x, int32_t z) const;
    bool IsHighArea(int32_t x, int32_t z) const;
    bool IsWaterWay(int32_t x, int32_t z) const;
    bool IsWaterRipple(int32_t x, int32_t z) const;
    bool IsTunnelArea(int32_t x, int32_t z) const;
    bool IsBorder(int32_t x, int32_t z) const;
    bool IsStairRipple(int32_t x, int32_t z) const;

    void SetBlock(int32_t x, int32_t z);
    void RevertBlock(int32_t x, int32_t z);

    bool IsWayLine(int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool highArea) const;
    GridPoint GetLineEndXY(int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool highArea) const;
    GridPoint GetLineEndXY2(int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool highArea) const;
    TargetResult GetTargetXY(int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t range) const;
    GridPoint FindNearestValidPoint(int32_t x, int32_t z, int32_t radius) const;

    int32_t NodeCount() const { return nodeCount_; }

private:
    struct QueueEntry {
        int32_t cell;
        int32_t node;
    };

    void Clear();
    bool Decode(const uint8_t* data, size_t size, uint32_t dictionarySize, int64_t cells, int64_t& decoded);
    bool BuildNodes(int32_t valuedCount);
    bool Inside(int64_t x, int64_t z) const { return x >= 0 && z >= 0 && x < width_ && z < height_; }
    uint8_t CodeAt(int64_t x, int64_t z) const { return cells_[static_cast<size_t>(x + z * width_)]; }
    bool IsDynamicBlock(int64_t index) const;
    bool Blocked(int64_t x, int64_t z, bool highArea) const;
    int32_t FindNodeIndex(int32_t x, int32_t z) const;
    int32_t LowerBound(int32_t column, int32_t z, int32_t hint) const;
    bool Search(int32_t startCell, bool highArea);
    void Push(int32_t cell, int32_t node);
    int32_t GetDirectionIndex(int32_t cell, int32_t parent) const;
    int32_t ParentOf(int32_t cell) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> cells_;
    std::unordered_set<int32_t> dynamicBlocks_;
    std::vector<GridNode> nodes_;
    int32_t nodeCount_ = 0;
    std::vector<int32_t> columnStart_;
    std::vector<int32_t> columnFill_;
    std::vector<uint8_t> inputStream_;
    // The open list: a ring whose capacity is a power of two, kept between searches.
    std::vector<QueueEntry> queue_;
    size_t queueHead_ = 0;
    size_t queueSize_ = 0;
    int32_t targetX_ = -1;
    int32_t targetZ_ = -1;
    std::vector<GridPoint> pathPoints_;
};

} // namespace Takrel
