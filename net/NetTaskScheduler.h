#pragma once
// The main-thread queue the server connection hands its work to.
//
// The connection runs its per-frame delivery as a frame listener and posts the follow-up
// work of its socket completions as tasks. The queue itself belongs to the render modules
// (SRPScheduler), which sit above the network layer; it implements this interface and start-up
// installs it here, so the connection depends on nothing above it.
#include <functional>
#include <memory>

namespace Vesk::Rendering::SRP::Modules {

class NetTaskScheduler {
public:
    using Task = std::function<void()>;
    // Opaque handle of a frame listener; removing it once stops the listener.
    using ListenerHandle = std::shared_ptr<void>;

    virtual ~NetTaskScheduler() = default;

    // Main thread only.
    virtual ListenerHandle AddFrameListener(Task task) = 0;
    virtual void RemoveFrameListener(const ListenerHandle& handle) = 0;
    // Any thread; the task runs on the main thread in the next update.
    virtual void PostTask(Task task) = 0;

    // The installed scheduler; throws InvalidOperationException when none is installed.
    static NetTaskScheduler& Current();
    static bool IsInstalled();
    // The scheduler must outlive every client made while it is installed.
    static void Install(NetTaskScheduler* scheduler);
};

} // namespace Vesk::Rendering::SRP::Modules
