/*
 * Runs each pack cycle in two halves around a job. StartPack drops removed rectangles, moves the
 * queue into the job's input and schedules; CompleteJob later reads the job's output and calls the
 * handler. An id moves from waitingIDs_ to packedIDs_ when its place is read back, and a removal
 * is just a mark in removedIDs_ until a later preparation. The job works on raw pointers into the
 * arrays, so nothing may replace them between the two halves. The used counts, not the array
 * lengths, tell how many entries are valid.
 */
#include "ui/atlas/RectPacker.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/jobs/Jobs.h"
#include "ui/atlas/ListStackExtensions.h"
#include "ui/atlas/PackJob.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

namespace {
// The queue's entries, shared by every packer.
std::vector<WaitingRect>& WaitingRectPool() {
    static std::vector<WaitingRect> pool;
    return pool;
}
WaitingRect TakeWaitingRect(int id, int width, int height, bool placedBefore) {
    auto& pool = WaitingRectPool();
    WaitingRect rect = pool.empty() ? WaitingRect{} : ListStackExtensions::Pop(pool);
    rect.id = id;
    rect.width = width;
    rect.height = height;
    rect.placedBefore = placedBefore;
    return rect;
}
void ReturnWaitingRect(WaitingRect rect) {
    rect = WaitingRect{};
    WaitingRectPool().push_back(rect);
}
} // namespace

RectPacker::RectPacker(int width, int height, int padding, bool isIncrementPackMode, RectPackHandler* handler)
    : width_(width), height_(height), padding_(padding), isIncrementPackMode_(isIncrementPackMode),
      jobShareData_(1, Zemble::Allocator::Persistent), handler_(handler) {}

// The shared record is created in the constructor and let go in Dispose, so it tells whether
// Dispose has already run.
RectPacker::~RectPacker() {
    if (jobShareData_.IsCreated()) Dispose();
}

void RectPacker::AddRect(int id, int width, int height) { Queue(id, width, height, false); }

void RectPacker::Queue(int id, int width, int height, bool placedBefore) {
    // Adding an id again cancels a removal not yet carried out: a placed rectangle keeps its place
    // and is merely reported again, with the size it was placed with.
    removedIDs_.erase(id);
    if (packedIDs_.count(id)) {
        renotifyIDs_.insert(id);
    } else if (!waitingIDs_.count(id)) {
        waitingRects_.push_back(TakeWaitingRect(id, width, height, placedBefore));
        waitingIDs_.insert(id);
    }
}

// Only marks the id: a waiting entry is dropped when the queue is read, a placed one when a cycle
// is prepared. Unknown ids leave no mark.
void RectPacker::RemoveRect(int id) {
    if (waitingIDs_.count(id) || packedIDs_.count(id)) removedIDs_.insert(id);
    renotifyIDs_.erase(id);
}

// Removals alone are not work: their space is given back when another cycle starts.
// needFullRepack_ starts true, so a new packer reports work even with an empty queue.
bool RectPacker::HasWork() const { return !waitingRects_.empty() || !renotifyIDs_.empty() || needFullRepack_; }

bool RectPacker::IsBusy() const { return isJobScheduled_ || !jobHandle_.IsCompleted(); }

bool RectPacker::IsJobCompleted() const { return jobHandle_.IsCompleted(); }

bool RectPacker::StartPack() {
    // Preparing comes first because it drops removed entries: a queue of three removed rectangles
    // gives no input, and with nothing to report no job is scheduled.
    PrepareWaitingPackDatas();
    if (waitingPackDatasUsedCount_ == 0 && renotifyIDs_.empty()) return false;
    PackJob job;
    job.width = width_;
    job.height = height_;
    job.padding = padding_;
    job.pReadWaitingPackDatas = waitingPackDatas_.AsReadOnlySpan().data();
    job.pReadWritePackedRects = packedRects_.AsSpan().data();
    job.pReadWriteFreeAreas = freeAreas_.AsSpan().data();
    job.pReadWriteFailedPackIDs = failedPackIDs_.AsSpan().data();
    job.pReadWriteJobShareData = jobShareData_.AsSpan().data();
    job.readWaitingPackDatasUsedCount = waitingPackDatasUsedCount_;
    job.nativeContainerSize = nativeContainerSize_;
    jobHandle_ = Zemble::Jobs::Schedule(job);
    isJobScheduled_ = true;
    return true;
}

void RectPacker::PrepareWaitingPackDatas() {
    EnsureNativeContainers(std::max(width_, height_));
    JobShareData& share = Share();
    // After a full repack that left rectangles queued, the next cycles place them beside the
    // placed ones: starting over would queue the same surplus again, for ever.
    if ((!needFullRepack_ && isIncrementPackMode_) || drainAfterRepack_) {
        isFullRepack_ = false;
        waitingPackDatasUsedCount_ = 0;
        ReleaseRemovedPackedRects();
        packedRectsUsedCountBeforeJob_ = share.packedRectsUsedCount;
    } else {
        RequeuePackedRects();
        // With nothing counted as placed before, CompleteJob reports each rectangle of the repack
        // as newly placed.
        packedRectsUsedCountBeforeJob_ = 0;
        needFullRepack_ = false;
        isFullRepack_ = true;
        waitingPackDatasUsedCount_ = 0;
        share.packedMaxX = share.packedMaxY = 0;
        share.packedRectsUsedCount = share.freeAreasUsedCount = 0;
    }
    share.failedPackIDsUsedCount = 0;
    FillWaitingPackDatas();
    // With 512 slots and 600 live rectangles a repack takes 512 and leaves 88, so the next cycle
    // adds to it instead of starting over.
    drainAfterRepack_ = !waitingRects_.empty();
    // Seeds an empty atlas with one area covering it all. No free area but a non-zero maximum
    // means a full atlas; seeding that again would put new rectangles on top of placed ones.
    if (share.freeAreasUsedCount == 0 && share.packedMaxX == 0 && share.packedMaxY == 0) {
        freeAreas_[0] = FreeArea{0, 0, width_, height_};
        share.freeAreasUsedCount = 1;
    }
}

void RectPacker::EnsureNativeContainers(int n) {
    if (nativeContainerSize_ > 0 && nativeContainerSize_ * 2 >= n) return;
    // A 1 x 1 atlas still holds one rectangle.
    nativeContainerSize_ = std::max(1, n / 2);
    // Queues the placed rectangles again before their array goes, so replacing the arrays loses
    // none of them.
    DisposeArrays();
    waitingPackDatas_ = Zemble::NativeArray<WaitingPackData>(nativeContainerSize_, Zemble::Allocator::Persistent);
    packedRects_ = Zemble::NativeArray<PackedRect>(nativeContainerSize_, Zemble::Allocator::Persistent);
    freeAreas_ = Zemble::NativeArray<FreeArea>(nativeContainerSize_, Zemble::Allocator::Persistent);
    failedPackIDs_ = Zemble::NativeArray<int>(nativeContainerSize_, Zemble::Allocator::Persistent);
    waitingPackDatasUsedCount_ = 0;
    JobShareData& share = Share();
    share.packedRectsUsedCount = share.freeAreasUsedCount = share.failedPackIDsUsedCount = 0;
    // The sets that only later cycles fill (ids removed, ids packed and added again) get room
    // for the ids known now, with the arrays: those cycles then allocate nothing.
    const size_t known = waitingIDs_.size() + packedIDs_.size();
    removedIDs_.reserve(known);
    renotifyIDs_.reserve(known);
}

void RectPacker::DisposeArrays() {
    if (waitingPackDatas_.IsCreated()) waitingPackDatas_.Dispose();
    if (packedRects_.IsCreated()) {
        RequeuePackedRects();
        packedRects_.Dispose();
    }
    if (freeAreas_.IsCreated()) freeAreas_.Dispose();
    if (failedPackIDs_.IsCreated()) failedPackIDs_.Dispose();
}

void RectPacker::RequeuePackedRects() {
    // Cleared first, or Queue would take each id for a placed one and only note it for a report.
    packedIDs_.clear();
    JobShareData& share = Share();
    for (int i = 0; i < share.packedRectsUsedCount; ++i) {
        const PackedRect r = packedRects_[i];
        // Checked before Queue, which erases the mark and would bring the removed rectangle back.
        if (removedIDs_.erase(r.id)) continue;  // forgotten
        Queue(r.id, r.width, r.height, true);
    }
    share.packedRectsUsedCount = 0;
}

void RectPacker::ReleaseRemovedPackedRects() {
    JobShareData& share = Share();
    int kept = 0;
    for (int i = 0; i < share.packedRectsUsedCount; ++i) {
        const PackedRect r = packedRects_[i];
        if (!removedIDs_.count(r.id)) {
            // Closes the gaps in place: kept never passes i, so no unread entry is overwritten,
            // and the order stays.
            packedRects_[kept++] = r;
            continue;
        }
        removedIDs_.erase(r.id);
        packedIDs_.erase(r.id);
        renotifyIDs_.erase(r.id);
    }
    if (kept == share.packedRectsUsedCount) return;
    share.packedRectsUsedCount = kept;
    // The free areas are cut again from the whole atlas by the live rectangles, so freed space
    // joins its free neighbours into maximal areas instead of staying in fragments. Each
    // rectangle takes its padding as when it was placed (none beyond the atlas edge).
    share.freeAreasUsedCount = 0;
    // Called directly on this thread, not scheduled. It writes the arrays the real job uses, so it
    // has to run before that one is scheduled.
    PackJob cut;
    cut.width = width_;
    cut.height = height_;
    cut.padding = padding_;
    cut.pReadWriteFreeAreas = freeAreas_.AsSpan().data();
    cut.pReadWriteJobShareData = jobShareData_.AsSpan().data();
    cut.nativeContainerSize = nativeContainerSize_;
    cut.AddNewFreeArea(0, 0, width_, height_);
    for (int i = 0; i < kept; ++i) {
        const PackedRect& r = packedRects_[i];
        // In an atlas 256 wide with padding 2, a rectangle of width 56 at x 200 takes min(58, 56)
        // = 56.
        cut.SplitFreeArea(r.x, r.y, std::min(r.width + padding_, width_ - r.x), std::min(r.height + padding_, height_ - r.y));
    }
}

void RectPacker::FillWaitingPackDatas() {
    const int first = waitingPackDatasUsedCount_;
    const bool surplus = waitingRects_.size() > size_t(waitingPackDatas_.Length() - first);
    if (surplus) {
        // More than one cycle holds: the rectangles placed before go in first, so a repack
        // keeps every image it had placed and only newcomers wait for a later cycle.
        std::sort(waitingRects_.begin(), waitingRects_.end(), [](const WaitingRect& a, const WaitingRect& b) {
            return a.placedBefore != b.placedBefore ? b.placedBefore : a.width < b.width;
        });
    } else {
        // Pop takes from the end, so sorting from narrow to wide hands out the widest first.
        std::sort(waitingRects_.begin(), waitingRects_.end(),
                  [](const WaitingRect& a, const WaitingRect& b) { return a.width < b.width; });
    }
    while (!waitingRects_.empty()) {
        // A full input array leaves the rest queued with their ids still in waitingIDs_, ready for
        // a later cycle.
        if (waitingPackDatasUsedCount_ >= waitingPackDatas_.Length()) {
            Zemble::Debug::LogError("[RectPack] waiting pack data overflow.");
            break;
        }
        WaitingRect rect = ListStackExtensions::Pop(waitingRects_);
        if (removedIDs_.erase(rect.id)) {
            waitingIDs_.erase(rect.id);
        } else {
            // The id stays in waitingIDs_ while the job runs, so a second AddRect does not queue
            // it twice and RemoveRect still finds it.
            waitingPackDatas_[waitingPackDatasUsedCount_++] = WaitingPackData{rect.id, rect.width, rect.height};
        }
        ReturnWaitingRect(rect);
    }
    // The job still meets the rectangles it was given widest first.
    if (surplus) {
        WaitingPackData* data = waitingPackDatas_.AsSpan().data();
        std::sort(data + first, data + waitingPackDatasUsedCount_,
                  [](const WaitingPackData& a, const WaitingPackData& b) { return a.width > b.width; });
    }
}

void RectPacker::CompleteJob() {
    if (!isJobScheduled_) return;
    jobHandle_.Complete();
    // Let go of the finished record, so the next cycle's job can use it again.
    jobHandle_ = Zemble::JobHandle();
    isJobScheduled_ = false;
    if (!handler_) return;
    JobShareData& share = Share();
    if (packedRectsUsedCountBeforeJob_ > share.packedRectsUsedCount)
        Zemble::Debug::LogErrorFormat("[RectPacker]CompleteJob packedRectsUsedCount error, old value is greater than new value, {0}:{1}",
                                      packedRectsUsedCountBeforeJob_, share.packedRectsUsedCount);
    for (int i = 0; i < share.packedRectsUsedCount; ++i) {
        const PackedRect r = packedRects_[i];
        // Entries from the old count on are new: with 5 before and 7 after, indices 5 and 6. A
        // rectangle removed during the job is reported too; its mark waits for the next
        // preparation.
        if (i >= packedRectsUsedCountBeforeJob_) {
            waitingIDs_.erase(r.id);
            packedIDs_.insert(r.id);
            handler_->OnRectPacked(r.id, r.x, r.y, r.width, r.height, isFullRepack_);
        } else if (renotifyIDs_.count(r.id)) {
            handler_->OnRectPacked(r.id, r.x, r.y, r.width, r.height, isFullRepack_);
        }
    }
    for (int i = 0; i < share.failedPackIDsUsedCount; ++i) {
        int id = failedPackIDs_[i];
        // A failed id is forgotten and not queued again, so it takes another AddRect to try once
        // more.
        waitingIDs_.erase(id);
        handler_->OnRectPackFailed(id);
    }
    renotifyIDs_.clear();
    handler_->OnRectPackFinished(isFullRepack_);
}

void RectPacker::Dispose() {
    for (WaitingRect& rect : waitingRects_) ReturnWaitingRect(rect);
    waitingRects_.clear();
    waitingIDs_.clear();
    packedIDs_.clear();
    removedIDs_.clear();
    renotifyIDs_.clear();
    // The job holds pointers into the arrays, so it is completed before they go; its results are
    // dropped without a call to the handler.
    if (isJobScheduled_) {
        jobHandle_.Complete();
        isJobScheduled_ = false;
    }
    if (waitingPackDatas_.IsCreated()) waitingPackDatas_.Dispose();
    if (packedRects_.IsCreated()) packedRects_.Dispose();
    if (freeAreas_.IsCreated()) freeAreas_.Dispose();
    if (failedPackIDs_.IsCreated()) failedPackIDs_.Dispose();
    if (jobShareData_.IsCreated()) jobShareData_.Dispose();
    waitingPackDatasUsedCount_ = 0;
    drainAfterRepack_ = false;
}

JobShareData RectPacker::shareData() const { return jobShareData_.IsCreated() ? jobShareData_[0] : JobShareData{}; }

std::vector<PackedRect> RectPacker::PackedRects() const {
    std::vector<PackedRect> out;
    if (!packedRects_.IsCreated()) return out;
    JobShareData s = shareData();
    for (int i = 0; i < s.packedRectsUsedCount; ++i) out.push_back(packedRects_[i]);
    return out;
}

std::vector<FreeArea> RectPacker::FreeAreas() const {
    std::vector<FreeArea> out;
    if (!freeAreas_.IsCreated()) return out;
    JobShareData s = shareData();
    for (int i = 0; i < s.freeAreasUsedCount; ++i) out.push_back(freeAreas_[i]);
    return out;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
