/*
 * Takes one callback out of the signal list that it shares with the Signal.
 */
#include "framework/core/SignalHandle.h"

#include "platform/engine/base/Errors.h"

namespace Takrel {

void SignalHandle::Dispose() {
    if (!signalList || !signalNode) return;
    if (!signalList->Contains(signalNode.get()))
        throw Zemble::InvalidOperationException("The LinkedList node does not belong to current LinkedList.");
    signalList->Remove(signalNode.get());
    // With both empty, a repeated Dispose returns at the first check.
    signalList.reset();
    signalNode.reset();
}

} // namespace Takrel
