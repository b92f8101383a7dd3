#pragma once
// A multicast event: callbacks that take the signal's argument array, subscribed through
// handles. Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/CallbackList.h"
#include "platform/engine/base/NamedDelegate.h"

namespace Takrel {

class SignalHandle;

using SignalArgs = std::vector<std::any>;
// A delegate with identity, so scripts can combine and subtract them like every delegate type.
using SignalDelegate = Zemble::NamedDelegate<struct SignalDelegateTag, void(const SignalArgs& args)>;
using SignalList = detail::CallbackList<SignalDelegate>;

class Signal {
public:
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
    // Made on the first Add. Shared with the handles so a handle outliving its signal stays safe.
    std::shared_ptr<SignalList> signalDelegates;
};

} // namespace Takrel
