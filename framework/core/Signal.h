#pragma once
// A multicast event: callbacks that take the signal's argument array, subscribed through
// handles. Main thread only.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/CallbackList.h"
#include "platform/engine/base/NamedDelegate.h"

namespace Takrel {

class SignalHandle;

using SignalArgs = std::vector<std::any>;
// A delegate with identity, so scripts can combine and subtract them like every delegate type.
using SignalDelegate = Zemble::NamedDelegate<struct SignalDelegateTag, void(const SignalArgs& args)>;
namespace detail {
// One listed callback: its delegate, and the delegate's only call when it has one (most do),
// which an event reaches without going through the delegate's shared entry list.
struct SignalSlot {
    SignalDelegate delegate;
    const SignalDelegate::Function* single = nullptr;

    SignalSlot() = default;
    SignalSlot(std::nullptr_t) {}
    SignalSlot(SignalDelegate callback) : delegate(std::move(callback)) {
        if (delegate.Count() == 1) single = delegate.InvocationList().front().call.get();
    }
    SignalSlot(SignalSlot&& other) noexcept : delegate(std::move(other.delegate)), single(std::exchange(other.single, nullptr)) {}
    SignalSlot& operator=(SignalSlot&& other) noexcept {
        delegate = std::move(other.delegate);
        single = std::exchange(other.single, nullptr);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(delegate); }
};
} // namespace detail
using SignalList = detail::CallbackList<detail::SignalSlot>;

class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = default;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal other) noexcept {
        Release();
        signalDelegates = std::move(other.signalDelegates);
        return *this;
    }
    ~Signal() { Release(); }

    // Appends the callback; the handle is the only way to take it out again.
    std::shared_ptr<SignalHandle> Add(SignalDelegate callback);

    // Calls every callback in order with the same array. A callback may dispose its own (or any)
    // handle. A failing callback ends the walk and its error passes to the caller.
    void Invoke(const SignalArgs& args);

    // Takes every callback out; their handles then refuse Dispose.
    void Clear();

    // Number of callbacks listed (0 before the first Add).
    std::size_t Count() const { return signalDelegates ? signalDelegates->Count() : 0; }

private:
    // Lets go of the list; one being walked goes to the walk, which frees it when done.
    void Release() noexcept {
        SignalList* list = signalDelegates.get();
        if (list && list->Walking()) list->HoldUntilWalkEnds(std::move(signalDelegates));
    }

    // Made on the first Add. Shared with the handles so a handle outliving its signal stays safe.
    std::shared_ptr<SignalList> signalDelegates;
};

} // namespace Takrel
