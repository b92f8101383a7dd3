#pragma once
// One GPU read-back: the data copied when it was requested, handed over at the start of a
// later frame. Copies share the request. GetData before `done`, or on a failed request,
// raises InvalidOperationException.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Zemble {

class AsyncReadbackRequest {
public:
    AsyncReadbackRequest() = default;

    bool done() const { return state_ && state_->done; }
    bool hasError() const { return state_ && state_->hasError; }
    // Why it failed (empty when it did not).
    const std::string& error() const;
    // Texture requests: the mip level's size; buffer requests: width is the byte count.
    int width() const { return state_ ? state_->width : 0; }
    int height() const { return state_ ? state_->height : 0; }
    int depth() const { return state_ ? state_->depth : 0; }
    size_t byteCount() const { return state_ ? state_->data.size() : 0; }

    template <class T>
    std::span<const T> GetData() const {
        static_assert(std::is_trivially_copyable_v<T>);
        CheckReadable(sizeof(T));
        return {reinterpret_cast<const T*>(state_->data.data()), state_->data.size() / sizeof(T)};
    }

    // The shared state, for the read-back queue.
    struct State {
        std::vector<uint64_t> storage;  // 8-byte aligned backing for `data`
        std::span<uint8_t> data;
        int width = 0, height = 0, depth = 0;
        int dueFrame = 0;
        bool done = false;
        bool hasError = false;
        std::string error;
        std::function<void(AsyncReadbackRequest)> callback;
    };
    explicit AsyncReadbackRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    State* state() const { return state_.get(); }

private:
    void CheckReadable(size_t elementSize) const;

    std::shared_ptr<State> state_;
};

} // namespace Zemble
