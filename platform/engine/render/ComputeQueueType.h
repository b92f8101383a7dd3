#pragma once
// Which asynchronous compute queue a command buffer asks for. The CPU device has one compute
// queue; the kinds are kept so that callers state what a device with several would use.
namespace Zemble {

enum class ComputeQueueType { Default = 0, Background = 1, Urgent = 2 };

} // namespace Zemble
