#pragma once
// Callables with identity and the lock-free handler lists of the server connection.
//
// A NetDelegate compares equal to its copies (it shares one target), so a handler that was
// added can be removed again with the value the caller kept. A NetEvent swaps in a new
// immutable handler list on every add or remove, so raising it never blocks and handlers
// may add or remove handlers while it runs: the raise goes on over the list it started with.
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vesk::Rendering::SRP::Modules {

template <class Signature>
class NetDelegate;

template <class R, class... Args>
class NetDelegate<R(Args...)> {
public:
    NetDelegate() = default;
    NetDelegate(std::nullptr_t) {}

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, NetDelegate> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    NetDelegate(F&& function) : target_(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(function))) {}

    R operator()(Args... args) const { return (*target_)(std::forward<Args>(args)...); }

    explicit operator bool() const { return target_ != nullptr; }
    friend bool operator==(const NetDelegate& a, const NetDelegate& b) { return a.target_ == b.target_; }

private:
    std::shared_ptr<const std::function<R(Args...)>> target_;
};

template <class... Args>
class NetEvent {
public:
    using Delegate = NetDelegate<void(Args...)>;

    NetEvent() = default;
    NetEvent(const NetEvent&) = delete;
    NetEvent& operator=(const NetEvent&) = delete;

    void Add(const Delegate& handler) {
        if (!handler) return;
        Swap([&](List& list) {
            list.push_back(handler);
            return true;
        });
    }

    // Removes the last entry equal to the handler; a handler that is not there changes nothing.
    void Remove(const Delegate& handler) {
        if (!handler) return;
        Swap([&](List& list) {
            auto it = std::find(list.rbegin(), list.rend(), handler);
            if (it == list.rend()) return false;
            list.erase(std::next(it).base());
            return true;
        });
    }

    void Clear() { handlers_.store(nullptr); }

    bool HasHandlers() const { return Count() > 0; }
    std::size_t Count() const {
        auto list = handlers_.load();
        return list ? list->size() : 0;
    }

    // Handlers run in the order they were added; one that throws stops the rest and the
    // error goes to the caller.
    void Invoke(Args... args) const {
        auto list = handlers_.load();
        if (!list) return;
        for (const auto& handler : *list) handler(args...);
    }

private:
    using List = std::vector<Delegate>;

    template <class Edit>
    void Swap(Edit edit) {
        auto current = handlers_.load();
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!edit(*next)) return;
            std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
            if (handlers_.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
};

} // namespace Vesk::Rendering::SRP::Modules
