#pragma once
// AsyncOperation: work that finishes on a later frame (scene loads here; bundle loads and web
// requests derive their own). Coroutines can yield it (std::shared_ptr) to wait for its end.
// Main thread only. A derived operation drives itself (typically from a frame hook) and
// reports through SetProgress and Complete.
#include <functional>
#include <memory>
#include <vector>

namespace Zemble {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Higher runs first where operations queue (scene loads: informative only).
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Scene loads stop at progress 0.9 while this is false.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    virtual void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    // Called once when the operation completes; a callback added after completion is called
    // at once. Returns a handle for RemoveCompleted.
    int AddCompleted(std::function<void(AsyncOperation&)> callback);
    void RemoveCompleted(int handle);

protected:
    void SetProgress(float progress) { progress_ = progress; }
    // Marks the operation done (progress 1) and calls the completed callbacks once; errors
    // thrown by a callback are logged and do not stop the others.
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0.0f;
    int priority_ = 0;
    bool allowSceneActivation_ = true;
    int nextHandle_ = 1;
    std::vector<std::pair<int, std::function<void(AsyncOperation&)>>> completed_;
};

} // namespace Zemble
