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
    if (!signalDelegates) return;
    // Held for the walk: a callback may drop the signal's owner.
    std::shared_ptr<SignalList> list = signalDelegates;
    list->Walk([&](SignalList::Node& node) {
        if (!node.callback) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
        try {
            node.callback(args);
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
