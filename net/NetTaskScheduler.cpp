/*
 * Holds the one installed scheduler as an atomic pointer that it does not own. The release store
 * pairs with the acquire loads, so a thread that sees the pointer also sees the setup done before
 * Install.
 */
#include "net/NetTaskScheduler.h"

#include <atomic>

#include "platform/engine/base/Errors.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
std::atomic<NetTaskScheduler*> installed{nullptr};
}

NetTaskScheduler& NetTaskScheduler::Current() {
    NetTaskScheduler* scheduler = installed.load(std::memory_order_acquire);
    if (!scheduler) throw Zemble::InvalidOperationException("No task scheduler is installed for the server connection.");
    return *scheduler;
}

bool NetTaskScheduler::IsInstalled() { return installed.load(std::memory_order_acquire) != nullptr; }

void NetTaskScheduler::Install(NetTaskScheduler* scheduler) { installed.store(scheduler, std::memory_order_release); }

} // namespace Vesk::Rendering::SRP::Modules
