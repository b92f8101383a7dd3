#pragma once
// The slot table both bounds cullers keep: registered boxes in reusable slots, a main-thread
// walk under a per-frame budget that gathers them for one parallel job (telling owners what the
// last job found on the way), and the job's results taken back on a later frame. The cullers
// differ only in what a box carries, what their job tests and whom they tell.
#include <cstdint>
#include <vector>

#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/jobs/NativeList.h"
#include "render/modules/SlotState.h"

namespace Vesk::Rendering::SRP::Modules {

template <class Entry, class JobInfo>
class BoundsCullingTable {
public:
    Zemble::NativeList<JobInfo> jobInfos;
    Zemble::NativeArray<int32_t> results;
    std::vector<Entry> entries;
    std::vector<int32_t> freeIndices;
    bool isJobScheduled = false;
    Zemble::JobHandle jobHandle;
    int32_t cursor = 0;
    int32_t budget = 1000;

    void RemoveCullingBounds(int32_t index) {
        if (!EntryAt(index)) return;
        entries[size_t(index)].Clear();
        freeIndices.push_back(index);
    }

protected:
    void CreateNativeData(int32_t resultCapacity) {
        jobInfos = Zemble::NativeList<JobInfo>(Zemble::Allocator::Persistent);
        results = Zemble::NativeArray<int32_t>(resultCapacity, Zemble::Allocator::Persistent);
    }

    void ReleaseTableData() {
        isJobScheduled = false;
        jobHandle.Complete();
        jobHandle = {};
        if (jobInfos.IsCreated()) jobInfos.Dispose();
        if (results.IsCreated()) results.Dispose();
    }

    Entry* EntryAt(int32_t index) {
        return index >= 0 && size_t(index) < entries.size() ? &entries[size_t(index)] : nullptr;
    }

    // A slot in use, reusing a freed one first.
    Entry& NewEntry(int32_t& index) {
        if (freeIndices.empty()) {
            index = int32_t(entries.size());
            entries.emplace_back();
        } else {
            index = freeIndices.back();
            freeIndices.pop_back();
        }
        Entry& e = entries[size_t(index)];
        e.state = SlotState::Using;
        return e;
    }

    // Walks on from the cursor, spending the budget (one per box plus what each notice cost):
    // true once the walk has passed every slot and the gathered boxes are ready for a job.
    template <class Notify, class MakeInfo>
    bool GatherBatch(Notify notify, MakeInfo makeInfo) {
        if (entries.empty() || !jobInfos.IsCreated()) return false;
        int32_t spend = budget;
        while (size_t(cursor) < entries.size()) {
            const int32_t index = cursor++;
            Entry& e = entries[size_t(index)];
            if (e.state != SlotState::Using) continue;
            const int32_t cost = notify(e);
            e.state = SlotState::CullJobing;
            jobInfos.Add(makeInfo(index, e));
            // The entry that exhausts the budget is still gathered.
            if (spend - cost - 1 < 1) break;
            spend = spend - cost - 1;
        }
        if (!results.IsCreated() || results.Length() < jobInfos.Length()) {
            if (results.IsCreated()) results.Dispose();
            results = Zemble::NativeArray<int32_t>(jobInfos.Length() * 2, Zemble::Allocator::Persistent);
        }
        if (size_t(cursor) < entries.size()) return false;
        cursor = 0;
        return true;
    }

    void CollectResults() {
        if (!isJobScheduled) return;
        isJobScheduled = false;
        jobHandle.Complete();
        const int32_t n = jobInfos.Length();
        for (int32_t i = 0; i < n; ++i) {
            Entry* e = EntryAt(jobInfos[i].index);
            // Entries removed or registered again meanwhile are not this job's any more.
            if (!e || e->state != SlotState::CullJobing) continue;
            e->state = SlotState::Using;
            e->isVisible = results[i] == 1;
        }
        jobInfos.Clear();
    }

    // Whether the box's visibility changed since its owner was last told (and marks it told).
    static bool TakeChange(Entry& e) {
        if (e.isVisible == e.notifiedVisible) return false;
        e.notifiedVisible = e.isVisible;
        return true;
    }
};

} // namespace Vesk::Rendering::SRP::Modules
