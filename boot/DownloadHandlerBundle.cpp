/*
 * Feeds a request's body into a pooled buffer. Construction acquires the buffer and begins the
 * download, ReceiveData passes chunks on, and OnDestroy completes it and lets go of the buffer,
 * after which further chunks are refused.
 */
#include "boot/DownloadHandlerBundle.h"

#include "boot/DownloadBufferMgr.h"
#include "platform/engine/base/Debug.h"

#include <algorithm>
#include <limits>

DownloadHandlerBundle::DownloadHandlerBundle(std::string path, std::int32_t size, DownloadBuffer::Callback callback,
                                             std::int32_t tag)
    : path_(std::move(path)), expectedSize_(size) {
    Start(std::move(callback), tag);
}

DownloadHandlerBundle::DownloadHandlerBundle(std::string path, std::int32_t size, DownloadBuffer::Callback callback,
                                             std::int32_t tag, std::int32_t receiveBufferSize)
    : Zemble::DownloadHandlerScript(receiveBufferSize), path_(std::move(path)), expectedSize_(size) {
    Start(std::move(callback), tag);
}

void DownloadHandlerBundle::Start(DownloadBuffer::Callback callback, std::int32_t tag) {
    buffer_ = DownloadBufferMgr::AcquireBuffer(expectedSize_);
    buffer_->Begin(path_, expectedSize_, std::move(callback), tag);
}

void DownloadHandlerBundle::SetPriority(std::int32_t priority) {
    if (buffer_) buffer_->SetPriority(priority);
}

void DownloadHandlerBundle::OnDestroy() {
    if (buffer_) {
        // The member is emptied before Complete, so a callback that calls OnDestroy again finds
        // nothing to complete, and the local pointer keeps the buffer alive during the call.
        auto buffer = std::move(buffer_);
        buffer_.reset();
        buffer->Complete();
    }
    disposed_ = true;
}

bool DownloadHandlerBundle::ReceiveData(const std::uint8_t* data, int length) {
    if (length <= 0 || !data || !buffer_) return false;
    buffer_->Receive(data, length);
    // buffer_ is tested again in case Receive led to OnDestroy on this handler.
    return buffer_ && !buffer_->IsStopped();
}

void DownloadHandlerBundle::ReceiveContentLength(std::int64_t length) {
    // A different length is only logged; the transfer goes on.
    if (length != expectedSize_)
        Zemble::Debug::Log(Zemble::Format("[DownloadHandlerBundle] ReceiveContentLength Not Same Expect:{0} Got:{1} Path:{2}",
                                          expectedSize_, length, path_));
}

void DownloadHandlerBundle::ReceiveContentLengthHeader(std::uint64_t contentLength) {
    Zemble::DownloadHandlerScript::ReceiveContentLengthHeader(contentLength);
    // Without this limit, a length above the signed range would turn negative in the cast.
    auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    ReceiveContentLength(static_cast<std::int64_t>(std::min(contentLength, max)));
}
