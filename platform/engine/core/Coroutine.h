#pragma once
// Coroutines: routines written as C++20 coroutines returning Coroutine, started on a script
// component (ScriptBehaviour::StartCoroutine). Starting runs the first step inside the call;
// each `co_yield` of a wait instruction suspends the routine until the wait is over:
//
//   Zemble::Coroutine Blink(Zemble::Ref<GameObject> target) {
//       co_yield nullptr;                               // next frame, after Update
//       co_yield Zemble::WaitForSeconds(0.5f);          // game time (scaled)
//       co_yield Zemble::WaitForSecondsRealtime(1.0f);  // real time
//       co_yield Zemble::WaitForEndOfFrame();           // after the GUI pass of this frame
//       co_yield Zemble::WaitUntil([&] { return ready; });
//       co_yield Zemble::WaitWhile([&] { return busy; });
//       co_yield someAsyncOperation;                    // std::shared_ptr<AsyncOperation-derived>
//       co_yield someWaitObject;                        // std::shared_ptr<CustomYieldInstruction-derived>
//       co_yield OtherRoutine();                        // nested: runs at once, resumes us when it ends
//       co_yield StartCoroutine(OtherRoutine());        // waits for a started routine to end
//   }
//
// When resumed: next frame, seconds, realtime, wait until/while and custom waits in the
// coroutine pass right after Update of a later frame; end of frame in this frame's end-of-frame
// pass; async operations and started routines in the first coroutine pass (or end-of-frame
// pass) that finds them done. Custom waits and predicates are asked once at the yield (a wait
// already over continues at once) and then once per frame after Update. A nested routine that
// ends resumes its parent at once.
//
// A routine ends when it returns, when it throws (logged), when stopped, and when its owner is
// destroyed or its game object is deactivated (disabling only the component keeps it running).
// Parameters should be taken by value: the routine outlives the call that made it. For the same
// reason a lambda routine must not capture (its captures die with the lambda object); pass
// what it needs as parameters: `StartCoroutine([](int n) -> Coroutine { ... }(3))`.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/AsyncOperation.h"

namespace Zemble {

class ScriptBehaviour;
struct CoroutineState;

// A wait object of its own: waits while keepWaiting() is true (asked on the main thread).
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

struct WaitForEndOfFrame {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// The handle of a started routine (empty when the start failed). Yield it to wait for its end.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<CoroutineState> state) : state_(std::move(state)) {}
    bool valid() const { return state_ != nullptr; }
    explicit operator bool() const { return valid(); }
    // Still running (not ended, stopped or failed).
    bool isRunning() const;
    const std::shared_ptr<CoroutineState>& state() const { return state_; }
    friend bool operator==(const CoroutineHandle& a, const CoroutineHandle& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<CoroutineState> state_;
};

class Coroutine;

// What a routine waits for; made by the co_yield overloads.
struct YieldInstruction {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, While, Async, Custom, Nested, Started };
    YieldInstruction() = default;
    YieldInstruction(Kind k) : kind(k) {}
    Kind kind = Kind::None;
    float seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> async;
    std::shared_ptr<CustomYieldInstruction> custom;
    std::shared_ptr<Coroutine> nested;
    CoroutineHandle started;
};

class Coroutine {
public:
    struct promise_type {
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) { return set({YieldInstruction::Kind::NextFrame}); }
        std::suspend_always yield_value(WaitForEndOfFrame) { return set({YieldInstruction::Kind::EndOfFrame}); }
        std::suspend_always yield_value(WaitForSeconds w) {
            YieldInstruction y{YieldInstruction::Kind::Seconds};
            y.seconds = w.seconds;
            return set(std::move(y));
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            YieldInstruction y{YieldInstruction::Kind::SecondsRealtime};
            y.seconds = w.seconds;
            return set(std::move(y));
        }
        std::suspend_always yield_value(WaitUntil w) {
            YieldInstruction y{YieldInstruction::Kind::Until};
            y.predicate = std::move(w.predicate);
            return set(std::move(y));
        }
        std::suspend_always yield_value(WaitWhile w) {
            YieldInstruction y{YieldInstruction::Kind::While};
            y.predicate = std::move(w.predicate);
            return set(std::move(y));
        }
        template <class T>
            requires std::is_base_of_v<AsyncOperation, T>
        std::suspend_always yield_value(std::shared_ptr<T> op) {
            YieldInstruction y{YieldInstruction::Kind::Async};
            y.async = std::move(op);
            return set(std::move(y));
        }
        template <class T>
            requires std::is_base_of_v<CustomYieldInstruction, T>
        std::suspend_always yield_value(std::shared_ptr<T> wait) {
            YieldInstruction y{YieldInstruction::Kind::Custom};
            y.custom = std::move(wait);
            return set(std::move(y));
        }
        std::suspend_always yield_value(Coroutine&& nested);
        std::suspend_always yield_value(CoroutineHandle started) {
            YieldInstruction y{YieldInstruction::Kind::Started};
            y.started = std::move(started);
            return set(std::move(y));
        }

        std::suspend_always set(YieldInstruction y) {
            current = std::move(y);
            return {};
        }

        YieldInstruction current;
        std::exception_ptr error;
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs to the next yield (or the end). Runner use.
    void Resume() { handle_.resume(); }
    promise_type& promise() { return handle_.promise(); }

private:
    explicit Coroutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

inline std::suspend_always Coroutine::promise_type::yield_value(Coroutine&& nested) {
    YieldInstruction y{YieldInstruction::Kind::Nested};
    y.nested = std::make_shared<Coroutine>(std::move(nested));
    return set(std::move(y));
}

} // namespace Zemble
