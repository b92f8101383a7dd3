#pragma once
// One pooled ring buffer that streams a download into its target file. Received chunks go
// into the ring; the per-frame step writes them out in throttled pieces (at most one write
// per WriteCD / priority seconds, at least MinWriteSize bytes, larger the fuller the ring and
// the higher the priority). A ring that is full, a chunk larger than the ring, priority 0 and
// capacity 0 write straight through. Main thread only; buffers live in DownloadBufferMgr.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/FileReplacement.h"

class DownloadBuffer : public std::enable_shared_from_this<DownloadBuffer> {
public:
    using Callback = std::function<void(bool ok, std::int32_t tag)>;

    // Counters of the current statistics period (kept only while isDebug is set).
    struct Stats {
        std::int64_t diskWrites = 0;
        std::int64_t bufferedBytes = 0;
        std::int64_t diskBytes = 0;
        std::int64_t receivedBytes = 0;
    };

    // Scripts choose the capacity; one past MaxCapacity (or below 0) is refused. The ring is
    // allocated whole, and its positions and sums stay well inside an int.
    explicit DownloadBuffer(std::int32_t capacity);
    static constexpr std::int32_t MaxCapacity = 256 << 20;
    ~DownloadBuffer();
    DownloadBuffer(const DownloadBuffer&) = delete;
    DownloadBuffer& operator=(const DownloadBuffer&) = delete;

    // Starts a download into path: makes its folder and writes beside it; the file takes its
    // name once the download is whole, so a failed one leaves the old file as it was.
    void Begin(const std::string& path, std::int32_t size, Callback callback, std::int32_t tag);
    void Receive(const std::uint8_t* data, std::int32_t n);
    // The per-frame step; now is the real time since start-up, one value for the frame.
    void Update(float now);
    // Writes the oldest n pending bytes to the file; the only way bytes reach the disk.
    void Flush(std::int32_t n);
    // The transfer has ended: checks the size and finishes once the ring is written out.
    void Complete();
    // Takes the buffer out of service for good. A busy buffer closes its file: a download
    // that had all its bytes is written out and reports true, any other loses its partial
    // file and reports false; silent keeps the callback from being called.
    void Destroy(bool silent);
    // Back to idle: file closed, sizes, callback, tag and priority reset.
    void Recycle();
    void SetPriority(std::int32_t priority);

    std::int32_t Capacity() const { return static_cast<std::int32_t>(ring_.size()); }
    std::int32_t PendingBytes() const;
    std::int32_t FreeSpace() const { return Capacity() - PendingBytes(); }
    bool IsStopped() const { return failed_ || destroyed_; }

    bool failed() const { return failed_; }
    bool finished() const { return finished_; }
    bool empty() const { return empty_; }
    bool destroyed() const { return destroyed_; }
    // Between Begin and the return to the pool.
    bool busy() const { return busy_; }
    bool hasWriter() const { return writer_.IsOpen(); }
    const std::string& path() const { return path_; }
    std::int32_t expectedSize() const { return expectedSize_; }
    std::int64_t receivedSize() const { return receivedSize_; }
    std::int32_t tag() const { return tag_; }
    std::int32_t priority() const { return priority_; }
    float nextWriteTime() const { return nextWriteTime_; }
    std::int32_t readPos() const { return readPos_; }
    std::int32_t writePos() const { return writePos_; }
    bool isDebug() const { return isDebug_; }
    void SetIsDebug(bool on) { isDebug_ = on; }

    Stats GetStats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    std::int64_t statCompleted() const { return statCompleted_; }
    std::int64_t statFailed() const { return statFailed_; }

private:
    void WriteToRing(const std::uint8_t* data, std::int32_t count, std::int32_t offset);
    // Writes bytes of a received chunk straight to the file, counted as one disk write.
    void WriteThrough(const std::uint8_t* data, std::int32_t count);
    // Flush without the finishing check.
    void WriteOut(std::int32_t n);
    bool WriteData2Disk(const std::uint8_t* data, std::int32_t offset, std::int32_t count);
    void CloseWriter();
    void DeletePartialFile();
    void Fail();
    void TryFinish();
    void ResetTransfer();

    std::vector<std::uint8_t> ring_;
    Zemble::FileReplacement writer_;
    std::int32_t readPos_ = 0;
    std::int32_t writePos_ = 0;
    bool failed_ = false;
    bool finished_ = false;
    bool empty_ = true;
    bool destroyed_ = false;
    bool busy_ = false;
    float nextWriteTime_ = 0.0f;
    std::string path_;
    std::int32_t expectedSize_ = 0;
    std::int64_t receivedSize_ = 0;
    Callback callback_;
    std::int32_t tag_ = 0;
    std::int32_t priority_ = 1;
    bool isDebug_ = false;
    Stats stats_;
    std::int64_t statCompleted_ = 0;
    std::int64_t statFailed_ = 0;
};
