#pragma once
// A multicast event: handlers added and removed by delegate identity.
//
// Invoke calls the handlers that were subscribed when it started, in subscription order;
// a handler may add or remove handlers (itself included) while it runs: the change shows
// from the next Invoke on. Subscribing, unsubscribing and invoking may happen on different
// threads; handlers run on the invoking thread, outside any lock.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/base/Delegate.h"

namespace Zemble {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    // A copy has the same handlers; later changes to either do not reach the other.
    Event(const Event& other) : list_(other.AsDelegate()) {}
    Event& operator=(const Event& other) {
        if (this != &other) Set(other.AsDelegate());
        return *this;
    }

    // Appends the handler's invocation list; a null handler is ignored.
    void Add(const Handler& handler) {
        if (handler.IsNull()) return;
        std::lock_guard lock(mutex_);
        list_ = Handler::Combine(list_, handler);
    }

    // Removes the last subscription that matches the handler; false when none does.
    bool Remove(const Handler& handler) {
        if (handler.IsNull()) return false;
        std::lock_guard lock(mutex_);
        Handler next = Handler::Remove(list_, handler);
        if (next.Count() == list_.Count()) return false;
        list_ = std::move(next);
        return true;
    }

    void Clear() { Set(Handler()); }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return list_.Count();
    }
    bool Empty() const { return Count() == 0; }

    // All handlers as one delegate (null when there are none).
    Handler AsDelegate() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    // Calls every handler; nothing happens when there are none. An exception from a handler
    // ends the call and reaches the caller, as with a multicast delegate.
    void Invoke(Args... args) const {
        Handler snapshot = AsDelegate();
        if (snapshot.IsNull()) return;
        // The snapshot is this call's own, so nothing can reassign it while the handlers run:
        // its list is called in place, without the delegate's own hold on it.
        const auto& list = snapshot.InvocationList();
        for (std::size_t i = 0; i + 1 < list.size(); ++i) (*list[i].call)(args...);
        (*list.back().call)(std::forward<Args>(args)...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    Event& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    void Set(Handler list) {
        std::lock_guard lock(mutex_);
        list_ = std::move(list);
    }

    // The lock is held only to copy or swap the list (the handlers run outside it), so a spin
    // is cheaper than a system mutex on the invoke path every UI event takes.
    class SpinLock {
    public:
        void lock() {
            while (flag_.exchange(true, std::memory_order_acquire))
                while (flag_.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
        void unlock() { flag_.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> flag_{false};
    };

    mutable SpinLock mutex_;
    Handler list_;
};

} // namespace Zemble
