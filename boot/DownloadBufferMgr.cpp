/*
 * Pools download buffers and drives their writes. buffers_ holds the live ones in creation order,
 * while freeBuffers_ queues the idle ones by capacity, so a buffer in use is in the first only.
 * AcquireBuffer takes one off its queue, Update steps it, and ReleaseBuffer recycles it and queues
 * it again. The destroying methods empty these containers before they call the buffers, because a
 * callback may come back into the pool.
 */
#include "boot/DownloadBufferMgr.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"

#include <algorithm>
#include <exception>

// The buffer is built before either container changes, so a constructor that throws leaves the
// pool as it was.
void DownloadBufferMgr::CreateBuffer(std::int32_t capacity) {
    auto buffer = std::make_shared<DownloadBuffer>(capacity);
    buffer->SetIsDebug(isDebug_);
    freeBuffers_[capacity].push_back(buffer);
    buffers_.push_back(std::move(buffer));
}

void DownloadBufferMgr::Update() {
    float now = Zemble::Time::realtimeSinceStartup();
    // A callback may create or destroy buffers while the list is walked, so the walk goes
    // over a copy; the copy's storage is kept from frame to frame (no allocation per frame).
    // A nested Update (a callback driving the manager) walks a copy of its own.
    static std::vector<std::shared_ptr<DownloadBuffer>> walk;
    static bool walking = false;
    std::vector<std::shared_ptr<DownloadBuffer>> nested;
    auto& list = walking ? nested : walk;
    const bool outer = !walking;
    list.assign(buffers_.begin(), buffers_.end());
    walking = true;
    // A destructor does the clean-up so that it also runs when a buffer's Update throws; otherwise
    // walking would stay true and later frames would count as nested.
    struct Done {
        std::vector<std::shared_ptr<DownloadBuffer>>& list;
        bool outer;
        ~Done() {
            list.clear();  // the buffers are not kept alive past the walk
            if (outer) walking = false;
        }
    } done{list, outer};
    for (auto& buffer : list)
        if (buffer) buffer->Update(now);
    if (isDebug_ && statsRefresh_) statsRefresh_();
}

void DownloadBufferMgr::OnGameStop() {
    DestoryAllBuffer(true);
    if (isDebug_ && statsReset_) statsReset_();
}

void DownloadBufferMgr::DestoryAllBuffer(bool silent) {
    // With the queues gone first, a ReleaseBuffer made from a callback finds no capacity and does
    // not put a dying buffer back.
    freeBuffers_.clear();
    // The walk goes over a list of its own, so a callback that creates buffers adds to the new
    // buffers_ and cannot upset the loop.
    auto all = std::move(buffers_);
    buffers_.clear();
    for (auto& buffer : all) {
        if (!buffer) continue;
        try {
            buffer->Destroy(silent);
        } catch (const std::exception& e) {
            Zemble::Debug::LogException(e, "DownloadBufferMgr.DestoryAllBuffer");
        }
    }
}

void DownloadBufferMgr::DestoryBuffer(std::int32_t capacity, std::int32_t count) {
    auto queue = freeBuffers_.find(capacity);
    if (queue == freeBuffers_.end()) return;
    std::vector<std::shared_ptr<DownloadBuffer>> picked;
    if (count < 1) {
        queue->second.clear();
        for (auto& buffer : buffers_)
            if (buffer && buffer->Capacity() == capacity) picked.push_back(buffer);
    } else {
        // With count 3, two idle and four busy buffers, both idle ones are taken here and the loop
        // below adds the busy one created first.
        while (!queue->second.empty() && static_cast<std::int32_t>(picked.size()) < count) {
            picked.push_back(queue->second.front());
            queue->second.pop_front();
        }
        for (auto& buffer : buffers_) {
            if (static_cast<std::int32_t>(picked.size()) >= count) break;
            if (!buffer || buffer->Capacity() != capacity || !buffer->busy()) continue;
            if (std::find(picked.begin(), picked.end(), buffer) == picked.end()) picked.push_back(buffer);
        }
    }
    std::erase_if(buffers_, [&](const std::shared_ptr<DownloadBuffer>& b) {
        return std::find(picked.begin(), picked.end(), b) != picked.end();
    });
    for (auto& buffer : picked) {
        try {
            buffer->Destroy(false);
        } catch (const std::exception& e) {
            Zemble::Debug::LogException(e, "DownloadBufferMgr.DestoryBuffer");
        }
    }
}

void DownloadBufferMgr::SetIsDebug(bool on) {
    isDebug_ = on;
    for (auto& buffer : buffers_)
        if (buffer) buffer->SetIsDebug(on);
}

std::shared_ptr<DownloadBuffer> DownloadBufferMgr::AcquireBuffer(std::int32_t size) {
    std::deque<std::shared_ptr<DownloadBuffer>>* chosen = nullptr;
    // The map runs from small to large. With 1, 4 and 16 idle, size 3 passes 1 and stops at 4,
    // while size 20 runs out and keeps 16.
    for (auto& [capacity, queue] : freeBuffers_) {
        if (queue.empty()) continue;
        chosen = &queue;
        if (capacity >= size) break;
    }
    if (!chosen) {
        Zemble::Debug::Log("自动创建一个大小为0的buffer");
        CreateBuffer(0);
        chosen = &freeBuffers_[0];
    }
    auto buffer = chosen->front();
    chosen->pop_front();
    return buffer;
}

void DownloadBufferMgr::ReleaseBuffer(const std::shared_ptr<DownloadBuffer>& buffer) {
    if (!buffer) return;
    buffer->Recycle();
    if (buffer->destroyed()) return;
    auto queue = freeBuffers_.find(buffer->Capacity());
    if (queue == freeBuffers_.end()) return;
    // A buffer released twice is queued once; two entries would hand one ring to two downloads.
    if (std::find(queue->second.begin(), queue->second.end(), buffer) == queue->second.end())
        queue->second.push_back(buffer);
}

std::size_t DownloadBufferMgr::IdleCount(std::int32_t capacity) {
    auto queue = freeBuffers_.find(capacity);
    return queue == freeBuffers_.end() ? 0 : queue->second.size();
}

std::vector<std::int32_t> DownloadBufferMgr::Capacities() {
    std::vector<std::int32_t> result;
    for (auto& [capacity, queue] : freeBuffers_) result.push_back(capacity);
    return result;
}

void DownloadBufferMgr::SetStatisticsHooks(std::function<void()> refresh, std::function<void()> resetTotals) {
    statsRefresh_ = std::move(refresh);
    statsReset_ = std::move(resetTotals);
}
