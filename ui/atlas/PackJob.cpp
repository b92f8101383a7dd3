#include "ui/atlas/PackJob.h"

#include <algorithm>
#include <cassert>

namespace Vesk::Rendering::SRP::DynamicAtlas {

void PackJob::Execute() { PackRects(); }

void PackJob::PackRects() {
    JobShareData& share = *pReadWriteJobShareData;
    for (int i = 0; i < readWaitingPackDatasUsedCount; ++i) {
        const WaitingPackData& in = pReadWaitingPackDatas[i];
        if (share.packedRectsUsedCount < nativeContainerSize) {
            int k = GetFreeAreaIndex(in.width, in.height);
            if (k >= 0) {
                FreeArea area = pReadWriteFreeAreas[k];
                int sw = std::min(in.width + padding, area.width);
                int sh = std::min(in.height + padding, area.height);
                SplitFreeArea(area.x, area.y, sw, sh);
                share.packedMaxX = std::max(share.packedMaxX, area.x + sw);
                share.packedMaxY = std::max(share.packedMaxY, area.y + sh);
                pReadWritePackedRects[share.packedRectsUsedCount++] = PackedRect{in.id, area.x, area.y, in.width, in.height};
                continue;
            }
        }
        // The input never exceeds the array (the fill stops at its length), so neither can
        // the failures.
        assert(share.failedPackIDsUsedCount < nativeContainerSize);
        if (share.failedPackIDsUsedCount < nativeContainerSize)
            pReadWriteFailedPackIDs[share.failedPackIDsUsedCount++] = in.id;
    }
}

int PackJob::GetFreeAreaIndex(int w, int h) const {
    const JobShareData& share = *pReadWriteJobShareData;
    const int pw = w + padding, ph = h + padding;
    int best = -1;
    for (int i = share.freeAreasUsedCount - 1; i >= 0; --i) {
        const FreeArea& a = pReadWriteFreeAreas[i];
        // An area beyond both extents of the packed region needs no padding.
        bool inside = a.x < share.packedMaxX || a.y < share.packedMaxY;
        int nw = inside ? pw : w, nh = inside ? ph : h;
        if (best >= 0 && a.x >= pReadWriteFreeAreas[best].x) continue;
        if (a.width < nw || a.height < nh) continue;
        if (a.width == nw && a.width <= a.height && nw + a.x < width) return i;
        best = i;
        if (a.height == nh && a.width >= a.height) return i;
    }
    return best;
}

void PackJob::RemoveFreeArea(int index) {
    JobShareData& share = *pReadWriteJobShareData;
    pReadWriteFreeAreas[index] = pReadWriteFreeAreas[share.freeAreasUsedCount - 1];
    --share.freeAreasUsedCount;
}

void PackJob::AddNewFreeArea(int x, int y, int w, int h) {
    JobShareData& share = *pReadWriteJobShareData;
    pReadWriteFreeAreas[share.freeAreasUsedCount++] = FreeArea{x, y, w, h};
}

void PackJob::SplitFreeArea(int sx, int sy, int sw, int sh) {
    JobShareData& share = *pReadWriteJobShareData;
    const int sx2 = sx + sw, sy2 = sy + sh;
    // The new pieces, by value, so the filter after the split tests them alone.
    FreeArea pieces[kTrackedPieces];
    int pieceCount = 0;
    auto add = [&](int x, int y, int w, int h) {
        AddNewFreeArea(x, y, w, h);
        if (pieceCount < kTrackedPieces) pieces[pieceCount] = FreeArea{x, y, w, h};
        ++pieceCount;
    };
    for (int i = share.freeAreasUsedCount - 1; i >= 0; --i) {
        FreeArea a = pReadWriteFreeAreas[i];
        if (!(sy2 > a.y && sx2 > a.x && a.x + a.width > sx && a.y + a.height > sy)) continue;
        RemoveFreeArea(i);
        int left = sx - a.x, right = a.x + a.width - sx2, above = a.y + a.height - sy2, below = sy - a.y;
        int n = (left > 0) + (right > 0) + (above > 0) + (below > 0);
        // A full array drops the pieces: only space is lost.
        if (share.freeAreasUsedCount + n > nativeContainerSize) continue;
        if (left > 0) add(a.x, a.y, left, a.height);
        if (right > 0) add(sx2, a.y, right, a.height);
        if (above > 0) add(a.x, sy2, a.width, above);
        if (below > 0) add(a.x, a.y, a.width, below);
    }
    FilterSplitPieces(sx, sy, sx2, sy2, pieces, pieceCount);
}

void PackJob::FilterSelfSubFreeAreas() {
    JobShareData& share = *pReadWriteJobShareData;
    for (int i = share.freeAreasUsedCount - 1; i >= 0; --i) {
        const FreeArea a = pReadWriteFreeAreas[i];
        for (int j = share.freeAreasUsedCount - 1; j >= 0; --j) {
            if (j == i) continue;
            const FreeArea& b = pReadWriteFreeAreas[j];
            if (a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height) {
                RemoveFreeArea(i);
                break;
            }
        }
    }
}

// The same walk, removals and slot moves as FilterSelfSubFreeAreas, with the containment test
// skipped where it cannot succeed. Before the split no free area lay inside another (every
// filter leaves it so), and a new piece lies inside the area it was cut from, so an area the
// split left alone lies inside no other area, old or new. Every new piece has an edge on the
// split rectangle's border lines; an area with none is one the split left alone. Of the rest,
// those equal to no new piece are old too (an old area equal to a piece is tested, as the
// piece is). When more pieces were cut than are kept, the border test alone decides.
void PackJob::FilterSplitPieces(int sx, int sy, int sx2, int sy2, const FreeArea* pieces, int pieceCount) {
    JobShareData& share = *pReadWriteJobShareData;
    const bool tracked = pieceCount <= kTrackedPieces;
    auto isPiece = [&](const FreeArea& a) {
        for (int p = 0; p < pieceCount; ++p)
            if (a.x == pieces[p].x && a.y == pieces[p].y && a.width == pieces[p].width && a.height == pieces[p].height) return true;
        return false;
    };
    for (int i = share.freeAreasUsedCount - 1; i >= 0; --i) {
        const FreeArea a = pReadWriteFreeAreas[i];
        if (a.x + a.width != sx && a.x != sx2 && a.y != sy2 && a.y + a.height != sy) continue;
        if (tracked && !isPiece(a)) continue;
        if (LiesInsideAnother(pReadWriteFreeAreas, share.freeAreasUsedCount, a)) RemoveFreeArea(i);
    }
}

// Whether another of the first count areas holds a (a is one of them). Every area holds
// itself, so that is a second match; which one matches does not matter, so the test runs
// without branches over the whole array, which the compiler vectorises.
bool PackJob::LiesInsideAnother(const FreeArea* areas, int count, const FreeArea& a) {
    const int ax2 = a.x + a.width, ay2 = a.y + a.height;
    int matches = 0;
    for (int j = 0; j < count; ++j) {
        const FreeArea& b = areas[j];
        matches += int(a.x >= b.x) & int(a.y >= b.y) & int(ax2 <= b.x + b.width) & int(ay2 <= b.y + b.height);
    }
    return matches > 1;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
