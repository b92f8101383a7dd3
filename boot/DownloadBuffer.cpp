/*
 * Takes one download at a time from memory to disk through a ring buffer. Begin opens a
 * replacement file, Receive queues or writes the incoming bytes, Update drains the ring at a paced
 * rate, and Complete marks the end of the data. Whichever call finds the transfer finished and
 * either drained or failed closes the file, releases the buffer to DownloadBufferMgr and runs the
 * callback. A failure is remembered in failed_, which turns later writes into no-ops until
 * ResetTransfer.
 */
#include "boot/DownloadBuffer.h"

#include "boot/DownloadBufferMgr.h"
#include "boot/RuntimeAssetHelper.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

DownloadBuffer::DownloadBuffer(std::int32_t capacity) {
    if (capacity < 0 || capacity > MaxCapacity)
        throw Zemble::ArgumentOutOfRangeException("DownloadBuffer: the capacity " + std::to_string(capacity) + " is outside 0.." +
                                                  std::to_string(MaxCapacity));
    ring_.resize(static_cast<std::size_t>(capacity));
}

DownloadBuffer::~DownloadBuffer() = default;

// Equal positions mean either empty or full, and only empty_ tells them apart. When the data
// wraps, capacity 100 with readPos_ 80 and writePos_ 30 gives 30 - 80 + 100 = 50.
std::int32_t DownloadBuffer::PendingBytes() const {
    if (readPos_ < writePos_) return writePos_ - readPos_;
    if (readPos_ > writePos_) return writePos_ - readPos_ + Capacity();
    return empty_ ? 0 : Capacity();
}

void DownloadBuffer::SetPriority(std::int32_t priority) { priority_ = std::max(priority, 0); }

void DownloadBuffer::Begin(const std::string& path, std::int32_t size, Callback callback, std::int32_t tag) {
    path_ = path;
    callback_ = std::move(callback);
    tag_ = tag;
    expectedSize_ = size;
    finished_ = false;
    busy_ = true;
    std::string folderError;
    try {
        RuntimeAssetHelper::InsureDirectory(path);
    } catch (const Zemble::Exception& e) {
        // The file cannot be made either; its creation below reports the download as failed.
        folderError = e.what();
    }
    std::error_code ec;
    if (fs::exists(path, ec)) Zemble::Debug::LogError(Zemble::Format("[DownloadBuffer] BigBug, exists {0}", path));

    std::string error;
    if (size <= 0) {
        error = "Positive number required. (Parameter 'bufferSize')";
    } else if (!folderError.empty()) {
        error = folderError;
    } else {
        // A target that is not a regular file (a FIFO, a device, a folder) is refused here at
        // once; the download then fails.
        try {
            writer_ = Zemble::FileReplacement::Begin(path);
        } catch (const Zemble::IOException& e) {
            error = std::string("it ") + e.what();
        }
    }
    if (!error.empty()) {
        Zemble::Debug::LogError(Zemble::Format("[DownloadBuffer] CreateFile Faild {0} {1}", path, error));
        // The callback does not run here. The later Complete finds failed_ set and reports the
        // failure through TryFinish.
        failed_ = true;
    }
}

// Bytes must reach the file in arrival order, so older ring data is flushed before anything is
// written straight through. Below priority 1 the ring is bypassed.
void DownloadBuffer::Receive(const std::uint8_t* data, std::int32_t n) {
    if (destroyed_ || n <= 0) return;
    receivedSize_ += n;
    if (priority_ < 1) {
        if (PendingBytes() > 0) Flush(PendingBytes());
        WriteThrough(data, n);
        readPos_ = writePos_ = 0;
        empty_ = true;
    } else if (n > Capacity()) {
        if (PendingBytes() > 0) Flush(PendingBytes());
        // Only the part that cannot fit goes straight to disk: with capacity 100 and n = 130, the
        // first 30 bytes are written and the last 100 fill the ring.
        WriteThrough(data, n - Capacity());
        WriteToRing(data, Capacity(), n - Capacity());
    } else {
        // Frees just the shortfall: with 30 bytes free and n = 50, the oldest 20 are flushed.
        if (FreeSpace() < n) Flush(n - FreeSpace());
        WriteToRing(data, n, 0);
    }
    if (isDebug_) stats_.receivedBytes += n;
}

// The caller must have made room for count bytes, as nothing here protects unread data. With
// capacity 100, writePos_ 90 and count 30, ten bytes go to the end, twenty to the start, and
// writePos_ becomes 20.
void DownloadBuffer::WriteToRing(const std::uint8_t* data, std::int32_t count, std::int32_t offset) {
    if (count < 1 || failed_) return;
    const std::uint8_t* src = data + offset;
    std::int32_t space = Capacity() - writePos_;
    if (space < count) {
        std::memcpy(ring_.data() + writePos_, src, static_cast<std::size_t>(space));
        std::memcpy(ring_.data(), src + space, static_cast<std::size_t>(count - space));
        writePos_ = count - space;
    } else {
        std::memcpy(ring_.data() + writePos_, src, static_cast<std::size_t>(count));
        writePos_ += count;
        if (writePos_ == Capacity()) writePos_ = 0;
    }
    empty_ = false;
    if (isDebug_) stats_.bufferedBytes += count;
}

void DownloadBuffer::WriteThrough(const std::uint8_t* data, std::int32_t count) {
    if (count <= 0 || failed_ || destroyed_) return;
    bool ok = WriteData2Disk(data, 0, count);
    if (isDebug_) {
        stats_.diskBytes += count;
        stats_.diskWrites += 1;
    }
    // Fail comes first so that TryFinish sees the failure when it picks the result.
    if (!ok) Fail();
    TryFinish();
}

void DownloadBuffer::Flush(std::int32_t n) {
    if (n <= 0 || failed_ || destroyed_) return;
    WriteOut(n);
    TryFinish();
}

// Flush without the TryFinish step, so Destroy can write the remaining bytes without releasing the
// buffer or running the callback.
void DownloadBuffer::WriteOut(std::int32_t n) {
    if (n <= 0 || failed_ || destroyed_) return;
    n = std::min(n, PendingBytes());
    if (n <= 0) return;
    bool ok = true;
    std::int32_t tail = Capacity() - readPos_;
    if (tail < n) {
        ok = WriteData2Disk(ring_.data(), readPos_, tail);
        if (ok) ok = WriteData2Disk(ring_.data(), 0, n - tail);
        readPos_ = n - tail;
    } else {
        ok = WriteData2Disk(ring_.data(), readPos_, n);
        readPos_ += n;
        if (readPos_ == Capacity()) readPos_ = 0;
    }
    // At least one byte was just taken out, so equal positions can only mean empty here. Going
    // back to 0 lets the next write start unwrapped.
    if (readPos_ == writePos_) {
        empty_ = true;
        readPos_ = writePos_ = 0;
    }
    if (isDebug_) {
        stats_.diskBytes += n;
        stats_.diskWrites += 1;
    }
    if (!ok) Fail();
}

bool DownloadBuffer::WriteData2Disk(const std::uint8_t* data, std::int32_t offset, std::int32_t count) {
    std::string error;
    if (!writer_.IsOpen()) {
        error = "Cannot access a closed file.";
    } else {
        try {
            writer_.Write(data + offset, static_cast<std::size_t>(count));
        } catch (const Zemble::IOException& e) {
            error = e.what();
        }
    }
    if (error.empty()) return true;
    Zemble::Debug::LogError(Zemble::Format("[DownloadBuffer] WriteData2Disk Faild {0} {1}", path_, error));
    return false;
}

void DownloadBuffer::Update(float now) {
    if (failed_ || empty_ || destroyed_) return;
    if (priority_ < 1) {
        Flush(PendingBytes());
        return;
    }
    if (now < nextWriteTime_) return;
    // A higher priority shortens the wait: priority 4 waits a quarter of WriteCD.
    nextWriteTime_ = DownloadBufferMgr::WriteCD() / static_cast<float>(priority_) + now;
    std::int32_t pending = PendingBytes();
    // Capacity is above zero here, since a ring without room never clears empty_.
    float fill = static_cast<float>(pending) / static_cast<float>(Capacity());
    std::int32_t minWrite = DownloadBufferMgr::MinWriteSize();
    // Small amounts wait for more data unless the ring is 80% full or the download has ended, when
    // no more bytes would come to reach the minimum.
    if (pending >= minWrite || fill >= 0.8f || finished_) {
        // The fuller the ring, the larger the write: 500 pending of 1000 at priority 2 adds 0.5 *
        // 500 * 2 / 10 = 50 bytes to the minimum, capped at what is pending.
        float r = fill * static_cast<float>(pending) * static_cast<float>(priority_) / 10.0f;
        // Rounds halves to even, as the default rounding mode does.
        auto extra = static_cast<std::int64_t>(std::nearbyint(r));
        std::int64_t size = std::min<std::int64_t>(std::int64_t(minWrite) + extra, pending);
        Flush(static_cast<std::int32_t>(size));
    }
}

void DownloadBuffer::Complete() {
    if (destroyed_) return;
    finished_ = true;
    // A short or overlong transfer fails even if every write succeeded. Otherwise the finish waits
    // until the ring is empty, which a later Update may bring about.
    if (receivedSize_ != expectedSize_) Fail();
    TryFinish();
}

void DownloadBuffer::TryFinish() {
    if (!finished_ || destroyed_ || !(failed_ || empty_)) return;
    auto self = shared_from_this();  // the callback may drop the last other owner
    CloseWriter();
    Callback callback = callback_;
    // Read after CloseWriter, because a failed commit also sets failed_. The callback and tag are
    // copied because ResetTransfer clears them.
    bool ok = !failed_;
    std::int32_t tag = tag_;
    if (isDebug_) {
        statCompleted_ += 1;
        if (!ok) statFailed_ += 1;
    }
    // Back to idle before the callback, so that it may start the next download at once.
    DownloadBufferMgr::ReleaseBuffer(self);
    if (callback) callback(ok, tag);
}

void DownloadBuffer::Fail() {
    if (failed_) return;
    failed_ = true;
    // Every failure is reported, so that a truncated download never passes unnoticed.
    Zemble::Debug::LogError(Zemble::Format("[DownloadBuffer]下载失败:path:{0} totalSize:{1} receivedSize:{2}", path_,
                                           expectedSize_, receivedSize_));
    DeletePartialFile();
}

void DownloadBuffer::DeletePartialFile() {
    // The partial file is the one beside the target; the target keeps what it held before.
    if (!writer_.IsOpen()) return;
    Zemble::Debug::Log(Zemble::Format("[DownloadBuffer] Try Delete {0} {1} {2}", path_, expectedSize_, receivedSize_));
    writer_.Abandon();
}

void DownloadBuffer::CloseWriter() {
    if (!writer_.IsOpen()) return;
    if (failed_) {
        writer_.Abandon();
        return;
    }
    try {
        writer_.Commit();
    } catch (const Zemble::IOException& e) {
        Zemble::Debug::LogError(Zemble::Format("[DownloadBuffer] CloseWriter Error {0} {1}", path_, e.what()));
        failed_ = true;
    }
}

void DownloadBuffer::ResetTransfer() {
    // A transfer that neither finished nor was destroyed is not whole: the old file stays.
    writer_.Abandon();
    expectedSize_ = 0;
    receivedSize_ = 0;
    callback_ = nullptr;
    readPos_ = writePos_ = 0;
    failed_ = false;
    empty_ = true;
    tag_ = 0;
    priority_ = 1;
    busy_ = false;
}

void DownloadBuffer::Recycle() { ResetTransfer(); }

// An idle buffer is only marked. A busy one ends its transfer here, and its callback still runs
// unless silent is set.
void DownloadBuffer::Destroy(bool silent) {
    if (destroyed_) return;
    if (!busy_) {
        destroyed_ = true;
        return;
    }
    auto self = shared_from_this();
    // Out of service first: nothing below may finish or recycle the buffer again.
    bool ok = false;
    if (finished_ && !failed_) {
        // Every byte has arrived: write the rest out rather than lose a whole download.
        WriteOut(PendingBytes());
        CloseWriter();
        ok = !failed_;
    }
    Callback callback = std::move(callback_);
    std::int32_t tag = tag_;
    // Set only after the last write, because WriteOut returns at once on a destroyed buffer.
    destroyed_ = true;
    std::exception_ptr deleteError;
    if (!ok) {
        try {
            DeletePartialFile();
        } catch (const Zemble::Exception&) {
            deleteError = std::current_exception();
        }
    }
    ResetTransfer();
    if (!silent && callback) callback(ok, tag);
    // Rethrown last, so an error while deleting holds up neither the reset nor the callback.
    if (deleteError) std::rethrow_exception(deleteError);
}
