#include "net/NetIoService.h"

#include <thread>

#include "platform/engine/base/Debug.h"

namespace Vesk::Rendering::SRP::Modules {

NetIoService::NetIoService() : work_(asio::make_work_guard(context_)) {
    std::thread([this] {
        for (;;) {
            try {
                context_.run();
                return;
            } catch (const std::exception& error) {
                // A completion must never take the I/O thread down with it.
                Zemble::Debug::LogError(std::string("[NetClient]I/O thread: ") + error.what());
            }
        }
    }).detach();
}

asio::io_context& NetIoService::Context() {
    // Never destroyed: sockets held by clients that outlive static destruction still need it.
    static NetIoService* service = new NetIoService();
    return service->context_;
}

} // namespace Vesk::Rendering::SRP::Modules
