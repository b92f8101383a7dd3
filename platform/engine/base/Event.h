#pragma once
// A multicast event: handlers added and removed by delegate identity.
//
// Invoke calls the handlers that were subscribed when it started, in subscription order;
// a handler may add or remove handlers (itself included) while it runs: the change shows
// from the next Invoke on. Subscribing, unsubscribing and invoking may happen on different
// threads; handlers run on the invoking thread, outside any lock.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/base/Delegate.h"

namespace Zemble {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    // A copy has the same handlers; later changes to either do not reach the other.
    Event(const Event& other) { Set(other.AsDelegate()); }
    // Destroyed by one of its own handlers (its owner destroyed from inside the call): the
    // running call keeps the lists it goes through until it ends.
    ~Event() {
        if (reading_.load(std::memory_order_seq_cst) && scope_) scope_->Adopt(std::move(list_), std::move(kept_));
    }
    Event& operator=(const Event& other) {
        if (this != &other) Set(other.AsDelegate());
        return *this;
    }

    // Appends the handler's invocation list; a null handler is ignored.
    void Add(const Handler& handler) {
        if (handler.IsNull()) return;
        std::lock_guard lock(mutex_);
        Publish(Handler::Combine(list_, handler));
    }

    // Removes the last subscription that matches the handler; false when none does.
    bool Remove(const Handler& handler) {
        if (handler.IsNull()) return false;
        std::lock_guard lock(mutex_);
        Handler next = Handler::Remove(list_, handler);
        if (next.Count() == list_.Count()) return false;
        Publish(std::move(next));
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
        const List* list = current_.load(std::memory_order_seq_cst);
        if (!list) return;
        // The common case, one call at a time: the list is marked as in use (one atomic
        // operation) instead of being copied under the lock; a change made meanwhile keeps
        // the marked list until the call ends.
        const List* none = nullptr;
        if (reading_.compare_exchange_strong(none, list, std::memory_order_seq_cst) &&
            current_.load(std::memory_order_seq_cst) == list) {
            ReadScope scope(*this);
            CallAll(*list, std::forward<Args>(args)...);
            return;
        }
        if (none == nullptr) reading_.store(nullptr, std::memory_order_seq_cst); // changed before the mark
        // Another call is running (on this thread or another): this one takes its own copy.
        Handler snapshot = AsDelegate();
        if (snapshot.IsNull()) return;
        // The snapshot is this call's own, so nothing can reassign it while the handlers run:
        // its list is called in place, without the delegate's own hold on it.
        CallAll(snapshot.InvocationList(), std::forward<Args>(args)...);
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
    using List = std::vector<typename Handler::Entry>;

    static void CallAll(const List& list, Args... args) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) (*list[i].call)(args...);
        (*list.back().call)(std::forward<Args>(args)...);
    }

    void Set(Handler list) {
        std::lock_guard lock(mutex_);
        Publish(std::move(list));
    }

    static const List* ListOf(const Handler& handler) { return handler.IsNull() ? nullptr : &handler.InvocationList(); }

    // Under the lock: the new handlers become current; the old list is kept while a call
    // runs through it, and lists kept for calls that have ended are dropped.
    void Publish(Handler next) {
        Handler old = std::exchange(list_, std::move(next));
        current_.store(ListOf(list_), std::memory_order_seq_cst);
        const List* inUse = reading_.load(std::memory_order_seq_cst);
        if (inUse && inUse == ListOf(old)) {
            kept_.push_back(std::move(old));
            hasKept_.store(true, std::memory_order_seq_cst);
        }
        DropKept(inUse);
    }
    // Under the lock.
    void DropKept(const List* inUse) const {
        for (std::size_t i = kept_.size(); i-- > 0;) {
            if (ListOf(kept_[i]) == inUse) continue;
            kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (kept_.empty()) hasKept_.store(false, std::memory_order_seq_cst);
    }

    // The mark of the running call: cleared when it ends, by return or by exception, and
    // then a list kept only for it is dropped.
    class ReadScope {
    public:
        explicit ReadScope(const Event& event) : event_(&event) { event.scope_ = this; }
        ~ReadScope() {
            if (!event_) return; // the event is gone; the adopted lists go with this scope
            const Event& event = *event_;
            event.scope_ = nullptr;
            // A writer on another thread that still sees the mark keeps its old list; the
            // next call or change drops it.
            event.reading_.store(nullptr, std::memory_order_release);
            if (event.hasKept_.load(std::memory_order_acquire)) DropKept(event);
        }
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

        void Adopt(Handler list, std::vector<Handler> kept) {
            event_ = nullptr;
            adopted_ = std::make_unique<Adopted>(Adopted{std::move(list), std::move(kept)});
        }

    private:
        [[gnu::noinline]] static void DropKept(const Event& event) {
            // Taken out under the lock, dropped outside it: a handler's target may run code
            // that uses this event.
            std::vector<Handler> dropped;
            {
                std::lock_guard lock(event.mutex_);
                const List* inUse = event.reading_.load(std::memory_order_seq_cst);
                for (std::size_t i = event.kept_.size(); i-- > 0;) {
                    if (ListOf(event.kept_[i]) == inUse) continue;
                    dropped.push_back(std::move(event.kept_[i]));
                    event.kept_.erase(event.kept_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                if (event.kept_.empty()) event.hasKept_.store(false, std::memory_order_seq_cst);
            }
        }

        struct Adopted {
            Handler list;
            std::vector<Handler> kept;
        };
        const Event* event_;
        std::unique_ptr<Adopted> adopted_;
    };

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
    // The current list for calls, read without the lock (null when there are no handlers).
    std::atomic<const List*> current_{nullptr};
    // The list a running call goes through, so a change made meanwhile keeps it (one call at
    // a time is marked; a second one takes a copy).
    mutable std::atomic<const List*> reading_{nullptr};
    // Old lists kept for the marked call, dropped when it ends.
    mutable std::vector<Handler> kept_;
    mutable std::atomic<bool> hasKept_{false};
    // The marked call's scope, on the thread that runs it.
    mutable ReadScope* scope_ = nullptr;
};

} // namespace Zemble
