#include "framework/core/Signal.h"

#include "framework/core/DisposedCallbacks.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {
DisposedCallbacks& disposed() {
    static auto& callbacks = *new DisposedCallbacks("Signal");
    return callbacks;
}
} // namespace

std::shared_ptr<SignalHandle> Signal::Add(SignalDelegate callback) {
    if (!signalDelegates) signalDelegates = std::make_shared<SignalList>();
    auto node = signalDelegates->Append(std::move(callback));
    return std::make_shared<SignalHandle>(signalDelegates, std::move(node));
}

void Signal::Invoke(const SignalArgs& args) {
    // Not held by a reference of its own: a callback that drops this signal (or its owner)
    // hands the list to the walk (Release), which keeps it until the walk is done.
    SignalList* list = signalDelegates.get();
    if (!list) return;
    list->Walk([&](SignalList::Node& node) {
        const detail::SignalSlot& slot = node.callback;
        if (!slot.single && !slot.delegate)
            throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
        try {
            // A running callback stays in its node until its call returns (the list defers
            // destroying it), so its entries are called in place, without the copy of them
            // the delegate's own Invoke takes.
            if (slot.single) (*slot.single)(args);
            else
                for (const auto& entry : slot.delegate.InvocationList()) (*entry.call)(args);
        } catch (const std::exception& error) {
            // A callback of a disposed Lua state is dropped; every other failure ends the walk.
            if (!disposed().Absorb(error)) throw;
            if (list->Contains(&node)) list->Remove(&node);
        }
    });
}

void Signal::Clear() {
    if (signalDelegates) signalDelegates->Clear();
}

} // namespace Takrel
