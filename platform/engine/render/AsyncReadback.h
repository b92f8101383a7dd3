#pragma once
// GPU read-back on the CPU device: a request copies the data at once (later writes do not
// reach it) and hands it over on the main thread at the start of a frame `latency` frames
// later (default 1), through its callback and its `done` flag. WaitAllRequests hands every
// pending request over now. A released buffer, a texture without memory, a device without
// read-back, or a failure injected by a test gives a request with `hasError`, reported the
// same way. Pending requests are dropped when the engine resets.
#include <functional>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/render/AsyncReadbackRequest.h"

namespace Zemble {

class AsyncReadback {
public:
    using Callback = std::function<void(AsyncReadbackRequest)>;

    // The whole buffer, or `size` bytes from `offset` (ArgumentException outside it).
    // Null resources raise ArgumentNullException.
    static AsyncReadbackRequest Request(ComputeBuffer* buffer, Callback callback = {});
    static AsyncReadbackRequest Request(ComputeBuffer* buffer, int size, int offset, Callback callback = {});
    // Every slice of one mip level (ArgumentException for a mip below 0 or past the chain).
    static AsyncReadbackRequest Request(Texture* texture, int mipIndex = 0, Callback callback = {});
    static AsyncReadbackRequest Request(Texture* texture, Callback callback) { return Request(texture, 0, std::move(callback)); }

    static void WaitAllRequests();
    static int pendingCount();

    // Frames between a request and its delivery, at least 1.
    static int latencyFrames();
    static void SetLatencyFrames(int frames);
    // Tests: the next `count` requests fail.
    static void FailNextRequests(int count);

private:
    static AsyncReadbackRequest Enqueue(std::shared_ptr<AsyncReadbackRequest::State> state, Callback callback);
    static void DeliverDue();
    static void Deliver(const std::shared_ptr<AsyncReadbackRequest::State>& state);
};

} // namespace Zemble
