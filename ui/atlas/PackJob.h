#pragma once
// The placing of one packer cycle, run as a single engine job over the packer's native arrays:
// maximal free rectangles, each rectangle at the lower-left corner of the free area with the
// smallest x that holds it, the padding right of and above it.
#include <cstdint>

#include "ui/atlas/RectPackRecords.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

struct PackJob {
    int32_t width = 0;
    int32_t height = 0;
    int32_t padding = 0;
    const WaitingPackData* pReadWaitingPackDatas = nullptr;
    PackedRect* pReadWritePackedRects = nullptr;
    FreeArea* pReadWriteFreeAreas = nullptr;
    int32_t* pReadWriteFailedPackIDs = nullptr;
    JobShareData* pReadWriteJobShareData = nullptr;
    int32_t readWaitingPackDatasUsedCount = 0;
    int32_t nativeContainerSize = 0;

    void Execute();

    // The steps, public for the tests.
    void PackRects();
    int GetFreeAreaIndex(int w, int h) const;
    void SplitFreeArea(int sx, int sy, int sw, int sh);
    void FilterSelfSubFreeAreas();
    void AddNewFreeArea(int x, int y, int w, int h);

private:
    void RemoveFreeArea(int index);
    // The new pieces of one split kept for its filter; a split of more tests by borders alone.
    static constexpr int kTrackedPieces = 32;
    // FilterSelfSubFreeAreas after a split of (sx, sy)-(sx2, sy2), testing only the areas that
    // may be new pieces of it (pieceCount of them cut, the first kTrackedPieces kept in pieces).
    void FilterSplitPieces(int sx, int sy, int sx2, int sy2, const FreeArea* pieces, int pieceCount);
    static bool LiesInsideAnother(const FreeArea* areas, int count, const FreeArea& a);
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
