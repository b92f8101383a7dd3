#pragma once
// Places the rectangles of one dynamic atlas: a queue of rectangles waiting for a place, the
// placed ones and the free areas, kept in fixed native arrays that one engine job (PackJob)
// works on per cycle. Incremental mode keeps places from cycle to cycle and gives the space of
// removed rectangles back as free areas before the next cycle; otherwise every cycle repacks all live rectangles from an empty atlas. Results go
// to the handler when the main thread completes the job.
#include <vector>

#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"
#include "ui/atlas/IdSet.h"
#include "ui/atlas/RectPackHandler.h"
#include "ui/atlas/RectPackRecords.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

class RectPacker {
public:
    RectPacker(int width, int height, int padding, bool isIncrementPackMode, RectPackHandler* handler);
    ~RectPacker();
    RectPacker(const RectPacker&) = delete;
    RectPacker& operator=(const RectPacker&) = delete;

    void AddRect(int id, int width, int height);
    void RemoveRect(int id);
    bool HasWork() const;
    bool IsBusy() const;
    bool IsJobCompleted() const;
    // Prepares the input and schedules the job; false when there is nothing to place or report.
    bool StartPack();
    void CompleteJob();
    void Dispose();

    // Read-only views for the diagnostics and tests (valid while no job runs).
    int nativeContainerSize() const { return nativeContainerSize_; }
    JobShareData shareData() const;
    std::vector<PackedRect> PackedRects() const;
    std::vector<FreeArea> FreeAreas() const;
    bool IsRemoved(int id) const { return removedIDs_.count(id) != 0; }
    bool isFullRepack() const { return isFullRepack_; }
    size_t waitingCount() const { return waitingRects_.size(); }

private:
    void Queue(int id, int width, int height, bool placedBefore);
    void PrepareWaitingPackDatas();
    void EnsureNativeContainers(int n);
    void RequeuePackedRects();
    // Incremental mode: takes the removed rectangles out of the placed ones and frees their space.
    void ReleaseRemovedPackedRects();
    void FillWaitingPackDatas();
    void DisposeArrays();
    JobShareData& Share() { return jobShareData_[0]; }

    int width_, height_, padding_;
    bool isIncrementPackMode_;
    std::vector<WaitingRect> waitingRects_;
    IdSet removedIDs_, waitingIDs_, packedIDs_, renotifyIDs_;
    Zemble::NativeArray<WaitingPackData> waitingPackDatas_;
    Zemble::NativeArray<PackedRect> packedRects_;
    Zemble::NativeArray<FreeArea> freeAreas_;
    Zemble::NativeArray<int> failedPackIDs_;
    Zemble::NativeArray<JobShareData> jobShareData_;
    int waitingPackDatasUsedCount_ = 0;
    bool isJobScheduled_ = false;
    Zemble::JobHandle jobHandle_;
    int nativeContainerSize_ = 0;
    int packedRectsUsedCountBeforeJob_ = 0;
    bool needFullRepack_ = true;
    bool isFullRepack_ = false;
    // A full repack left rectangles queued (more than one cycle holds): the cycles that follow
    // add them to the placed ones until the queue is empty.
    bool drainAfterRepack_ = false;
    RectPackHandler* handler_;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
