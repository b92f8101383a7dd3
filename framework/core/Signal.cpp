#include "framework/core/Signal.h"

#include "framework/core/SignalHandle.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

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
        node.callback(args);
    });
}

void Signal::Clear() {
    if (signalDelegates) signalDelegates->Clear();
}

} // namespace Takrel
