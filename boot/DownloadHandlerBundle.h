#pragma once
// A download handler that streams the body into a file through a pooled DownloadBuffer
// instead of keeping it in memory. The script calls OnDestroy once the request has ended,
// whatever its outcome; the completion callback (ok, tag) fires then, or on a later frame
// once the buffer has written everything out.
#include <cstdint>
#include <memory>
#include <string>

#include "boot/DownloadBuffer.h"
#include "platform/engine/web/DownloadHandler.h"

class DownloadHandlerBundle : public Zemble::DownloadHandlerScript {
public:
    DownloadHandlerBundle(std::string path, std::int32_t size, DownloadBuffer::Callback callback, std::int32_t tag);
    // The engine receives into an array of receiveBufferSize bytes and hands it over in pieces.
    DownloadHandlerBundle(std::string path, std::int32_t size, DownloadBuffer::Callback callback, std::int32_t tag,
                          std::int32_t receiveBufferSize);

    void SetPriority(std::int32_t priority);
    void OnDestroy();

    // The engine's callbacks, public so that they can be driven directly.
    // False (stop the transfer) for no data, after OnDestroy, or once the buffer has failed.
    bool ReceiveData(const std::uint8_t* data, int length) override;
    void ReceiveContentLength(std::int64_t length);

    const std::shared_ptr<DownloadBuffer>& buffer() const { return buffer_; }
    const std::string& path() const { return path_; }
    std::int32_t expectedSize() const { return expectedSize_; }
    bool disposed() const { return disposed_; }

protected:
    void ReceiveContentLengthHeader(std::uint64_t contentLength) override;

private:
    void Start(DownloadBuffer::Callback callback, std::int32_t tag);

    std::shared_ptr<DownloadBuffer> buffer_;
    std::string path_;
    std::int32_t expectedSize_ = 0;
    bool disposed_ = false;
};
