#pragma once
// The receipt of one Signal::Add; disposing it takes the callback out of the signal.
#include <memory>

#include "framework/core/Signal.h"

namespace Takrel {

class SignalHandle {
public:
    // An empty handle: Dispose does nothing.
    SignalHandle() = default;
    SignalHandle(std::shared_ptr<SignalList> list, std::shared_ptr<SignalList::Node> node)
        : signalList(std::move(list)), signalNode(std::move(node)) {}

    // Removes the callback and forgets the signal; on an empty or disposed handle does nothing.
    // Throws InvalidOperationException when the callback was already taken out by the signal's
    // Clear (the handle then keeps its references).
    void Dispose();

    // True while the handle still refers to a signal (not yet disposed).
    bool IsBound() const { return signalList != nullptr && signalNode != nullptr; }

private:
    std::shared_ptr<SignalList> signalList;
    std::shared_ptr<SignalList::Node> signalNode;
};

} // namespace Takrel
