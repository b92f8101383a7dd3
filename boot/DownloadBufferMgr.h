#pragma once
// The pool of download buffers and their per-frame write step. Scripts fill the pool once
// (CreateBuffer per buffer); each download takes an idle buffer (AcquireBuffer) and gives it
// back when it finishes. Idle buffers wait in one FIFO queue per capacity. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "boot/DownloadBuffer.h"

class DownloadBufferMgr {
public:
    static void CreateBuffer(std::int32_t capacity);
    // Once per frame (the game root calls it); lets every buffer write what is due.
    static void Update();
    // Restart: every buffer destroyed without callbacks; the statistics totals reset.
    static void OnGameStop();
    // Forgets every capacity and destroys every buffer; a busy one reports to its callback
    // unless silent. An error in one buffer does not stop the others.
    static void DestoryAllBuffer(bool silent = false);
    // Destroys the buffers of one capacity: all of them for count < 1, else up to count,
    // idle ones first. The capacity stays registered.
    static void DestoryBuffer(std::int32_t capacity, std::int32_t count = 0);

    static std::int32_t MinWriteSize() { return minWriteSize_; }
    static void SetMinWriteSize(std::int32_t bytes) { minWriteSize_ = bytes; }
    static float WriteCD() { return writeCD_; }
    static void SetWriteCD(float seconds) { writeCD_ = seconds; }
    static bool IsDebug() { return isDebug_; }
    // Also switches the counters of every buffer.
    static void SetIsDebug(bool on);

    // An idle buffer for a download of size bytes: the smallest idle capacity not below
    // size, else the largest idle one below it, else a new 0-capacity (write-through) one.
    static std::shared_ptr<DownloadBuffer> AcquireBuffer(std::int32_t size);
    // Recycles the buffer and queues it again when its capacity is still registered.
    static void ReleaseBuffer(const std::shared_ptr<DownloadBuffer>& buffer);

    // Every live buffer in creation order, and the idle ones of a capacity.
    static const std::vector<std::shared_ptr<DownloadBuffer>>& Buffers() { return buffers_; }
    static std::size_t IdleCount(std::int32_t capacity);
    static std::vector<std::int32_t> Capacities();

    // The statistics overlay plugs in here: refresh runs at the end of Update while IsDebug
    // is set, resetTotals in OnGameStop while IsDebug is set.
    static void SetStatisticsHooks(std::function<void()> refresh, std::function<void()> resetTotals);

private:
    static inline std::vector<std::shared_ptr<DownloadBuffer>> buffers_;
    static inline std::map<std::int32_t, std::deque<std::shared_ptr<DownloadBuffer>>> freeBuffers_;
    static inline std::int32_t minWriteSize_ = 1024;
    static inline float writeCD_ = 0.0f;
    static inline bool isDebug_ = false;
    static inline std::function<void()> statsRefresh_;
    static inline std::function<void()> statsReset_;
};
