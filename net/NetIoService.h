#pragma once
// The I/O thread of the server connection: one asio context run by one worker thread,
// started on first use. Name look-ups, connects, receives and sends complete there; the
// completions only post their follow-up work to the main thread.
// A standard header first, so that asio picks the same handler allocator here as everywhere
// else (see framework/core/TcpSocketCore.h).
#include <cstddef>

#include <asio.hpp>

namespace Vesk::Rendering::SRP::Modules {

class NetIoService {
public:
    static asio::io_context& Context();

private:
    NetIoService();
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
};

} // namespace Vesk::Rendering::SRP::Modules
