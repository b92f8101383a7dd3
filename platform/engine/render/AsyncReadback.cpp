/*
 * Copies buffer or texture bytes when a read-back is requested and hands them over at the start of
 * a later frame. The Request overloads check their arguments, build a shared state and pass it to
 * Enqueue, which stamps a due frame and queues it. DeliverDue, run from the frame-start hook, and
 * WaitAllRequests take requests out of the queue before Deliver marks them done and runs their
 * callbacks. Failures travel the same path, with an error in place of data.
 */
#include "platform/engine/render/AsyncReadback.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/NextFrameQueue.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/SystemInfo.h"

namespace Zemble {

namespace {

using StatePtr = std::shared_ptr<AsyncReadbackRequest::State>;

struct Queue {
    std::deque<StatePtr> pending;
    int generation = -1;  // the engine generation `pending` belongs to
    int hookGeneration = -1;
    int latency = 1;
    int failures = 0;
};

// The queue of this engine generation: a reset drops pending requests and the test settings.
Queue& Q() {
    // The reset happens on the first access after the generation changes, so go through Q() rather
    // than keep a reference across an engine reset. hookGeneration is carried over because it
    // tracks the hook, not the requests.
    static Queue queue;
    if (queue.generation != Engine::Generation()) {
        int hook = queue.hookGeneration;
        queue = Queue();
        queue.generation = Engine::Generation();
        queue.hookGeneration = hook;
    }
    return queue;
}

// Storage is counted in 8-byte words, rounded up: 13 bytes take (13 + 7) / 8 = 2 words, while the
// span still covers 13. The span points into storage, so resizing one without the other would
// leave it dangling.
StatePtr NewState(size_t bytes) {
    auto state = std::make_shared<AsyncReadbackRequest::State>();
    state->storage.resize((bytes + 7) / 8);
    state->data = std::span<uint8_t>(reinterpret_cast<uint8_t*>(state->storage.data()), bytes);
    return state;
}

StatePtr Failed(std::string error) {
    auto state = NewState(0);
    state->hasError = true;
    state->error = std::move(error);
    return state;
}

} // namespace

AsyncReadbackRequest AsyncReadback::Request(ComputeBuffer* buffer, Callback callback) {
    if (!buffer) throw ArgumentNullException("AsyncReadback.Request: buffer is null");
    if (!buffer->IsValid()) return Enqueue(Failed("the buffer has been released"), std::move(callback));
    return Request(buffer, int(buffer->bytes().size()), 0, std::move(callback));
}

AsyncReadbackRequest AsyncReadback::Request(ComputeBuffer* buffer, int size, int offset, Callback callback) {
    if (!buffer) throw ArgumentNullException("AsyncReadback.Request: buffer is null");
    if (!buffer->IsValid()) return Enqueue(Failed("the buffer has been released"), std::move(callback));
    // The sign tests come first so the casts see no negative value, and the sum is made in size_t,
    // where it cannot overflow an int. With 16 bytes, size 8 at offset 8 fits and offset 9 throws.
    if (size < 0 || offset < 0 || size_t(size) + size_t(offset) > buffer->bytes().size())
        throw ArgumentException("AsyncReadback.Request: " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
                                " are outside the " + std::to_string(buffer->bytes().size()) + "-byte buffer");
    auto state = NewState(size_t(size));
    if (size > 0) std::memcpy(state->data.data(), buffer->bytes().data() + offset, size_t(size));
    state->width = size, state->height = 1, state->depth = 1;
    return Enqueue(std::move(state), std::move(callback));
}

AsyncReadbackRequest AsyncReadback::Request(Texture* texture, int mipIndex, Callback callback) {
    if (!texture) throw ArgumentNullException("AsyncReadback.Request: texture is null");
    if (mipIndex < 0 || mipIndex >= std::max(1, texture->mipmapCount()))
        throw ArgumentException("AsyncReadback.Request: mip " + std::to_string(mipIndex) + " is outside the texture's chain");
    if (!texture->hasTexels() || mipIndex >= texture->levelCount())
        return Enqueue(Failed("texture '" + texture->name() + "' has no memory"), std::move(callback));
    std::span<const uint8_t> level = texture->LevelBytes(mipIndex);
    auto state = NewState(level.size());
    std::memcpy(state->data.data(), level.data(), level.size());
    state->width = texture->MipWidth(mipIndex), state->height = texture->MipHeight(mipIndex), state->depth = texture->MipSlices(mipIndex);
    return Enqueue(std::move(state), std::move(callback));
}

AsyncReadbackRequest AsyncReadback::Enqueue(StatePtr state, Callback callback) {
    Queue& q = Q();
    NextFrameQueue::EnsureFrameStartHook(q.hookGeneration, &AsyncReadback::DeliverDue);
    if (!state->hasError && !SystemInfo::supportsAsyncGPUReadback()) state = Failed("the device has no asynchronous read-back");
    // Injected failures are used up by requests that would otherwise succeed; one that has already
    // failed keeps its own error and leaves the count alone.
    if (!state->hasError && q.failures > 0) {
        --q.failures;
        state = Failed("read-back failed (injected)");
    }
    if (state->hasError) state->storage.clear(), state->data = {};
    // The due frame is fixed now: at frame 10 with latency 2 it is 12, whatever the latency
    // becomes later.
    state->dueFrame = Time::frameCount() + q.latency;
    state->callback = std::move(callback);
    q.pending.push_back(state);
    return AsyncReadbackRequest(std::move(state));
}

void AsyncReadback::Deliver(const StatePtr& state) {
    // Set before the callback runs, since GetData inside it throws until done is true.
    state->done = true;
    if (!state->callback) return;
    // Moved out so it runs once, and so a callback that captured its own request does not keep the
    // state alive in a cycle.
    auto callback = std::move(state->callback);
    try {
        callback(AsyncReadbackRequest(state));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("AsyncReadback callback failed: ") + e.what());
    }
}

void AsyncReadback::DeliverDue() {
    Queue& q = Q();
    int now = Time::frameCount();
    // Requests made by callbacks wait for a later frame, as their due frame is later.
    std::deque<StatePtr> due;
    // The whole queue is scanned because due frames need not be in order: lowering the latency can
    // make a newer request due before an older one.
    for (auto it = q.pending.begin(); it != q.pending.end();) {
        if ((*it)->dueFrame <= now) {
            due.push_back(std::move(*it));
            it = q.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const StatePtr& state : due) Deliver(state);
}

void AsyncReadback::WaitAllRequests() {
    // What callbacks request meanwhile stays pending for its frame.
    std::deque<StatePtr> all = std::move(Q().pending);
    // A moved-from deque has unspecified contents, so it is emptied explicitly before callbacks
    // can add to it.
    Q().pending.clear();
    for (const StatePtr& state : all) Deliver(state);
}

int AsyncReadback::pendingCount() {
    return int(Q().pending.size());
}

int AsyncReadback::latencyFrames() { return Q().latency; }

void AsyncReadback::SetLatencyFrames(int frames) {
    if (frames < 1) throw ArgumentException("AsyncReadback latency must be at least 1 frame");
    Q().latency = frames;
}

void AsyncReadback::FailNextRequests(int count) { Q().failures = std::max(0, count); }

} // namespace Zemble
