#pragma once
// A multicast event: handlers added and removed by delegate identity.
//
// Invoke calls the handlers that were subscribed when it started, in subscription order;
// a handler may add or remove handlers (itself included) while it runs: the change shows
// from the next Invoke on. Subscribing, unsubscribing and invoking may happen on different
// threads; handlers run on the invoking thread, outside any lock.
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/engine/Delegate.h"

namespace Zemble {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends the handler's invocation list; a null handler is ignored.
    void Add(const Handler& handler) {
        if (handler.IsNull()) return;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<const Handler>(Handler::Combine(current(), handler));
        list_ = std::move(next);
    }

    // Removes the last subscription that matches the handler; false when none does.
    bool Remove(const Handler& handler) {
        if (handler.IsNull()) return false;
        std::lock_guard lock(mutex_);
        const Handler& cur = current();
        Handler next = Handler::Remove(cur, handler);
        if (next.Count() == cur.Count()) return false;
        list_ = next.IsNull() ? nullptr : std::make_shared<const Handler>(std::move(next));
        return true;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return list_ ? list_->Count() : 0;
    }
    bool Empty() const { return Count() == 0; }

    // All handlers as one delegate (null when there are none).
    Handler AsDelegate() const {
        auto snapshot = Snapshot();
        return snapshot ? *snapshot : Handler();
    }

    // Calls every handler; nothing happens when there are none. An exception from a handler
    // ends the call and reaches the caller, as with a multicast delegate.
    void Invoke(Args... args) const {
        std::shared_ptr<const Handler> snapshot = Snapshot();
        if (!snapshot) return;
        for (const auto& entry : snapshot->InvocationList()) (*entry.call)(args...);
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
    std::shared_ptr<const Handler> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }
    const Handler& current() const {
        static const Handler none;
        return list_ ? *list_ : none;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const Handler> list_;
};

} // namespace Zemble
