// Bytes from the peer, as both TCP clients cut them into frames (a 4-byte little-endian length,
// then the message). The first byte sets the receive sizes the stream arrives in, so frames
// are split across reads at every place; the second sets each client's read length.
#include <algorithm>
#include <span>

#include "framework/core/NetClient.h"
#include "fuzz/FuzzSupport.h"
#include "net/NetClient.h"
#include "net/NetTaskScheduler.h"
#include "render/modules/SRPScheduler.h"

using ServerClient = Vesk::Rendering::SRP::Modules::NetClient;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    SRPScheduler::Instance().Initialize();
    // The connection posts its events to the main thread through the scheduler the program
    // installs (start-up does it in the client).
    Vesk::Rendering::SRP::Modules::NetTaskScheduler::Install(&SRPScheduler::Instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t chunk = 1 + data[0];
    const int readLength = 1 + data[1] * 64;
    const std::span<const std::uint8_t> stream(data + 2, size - 2);
    // Small limits so that over-long lengths are met without allocating gigabytes.
    constexpr std::int64_t limit = 1 << 16;

    std::size_t delivered = 0;
    {
        auto client = ServerClient::New();
        client->SetReadLength(readLength);
        client->maxFrameLength = limit;
        client->ReceiveEvent.Add(ServerClient::ReceiveDelegate([&](std::vector<std::uint8_t>& buffer, int length) {
            if (length < 0 || static_cast<std::size_t>(length) > buffer.size()) __builtin_trap();
            delivered += static_cast<std::size_t>(length);
        }));
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            client->InjectReceived(stream.subspan(at, std::min(chunk, stream.size() - at)));
            client->ProcessFrame();
        }
        client->ProcessFrame();
        client->Clear();
    }
    {
        auto client = Takrel::NetClient::New();
        client->maxFrameLength = limit;
        client->ReceiveEvent.Add(Takrel::NetClient::ReceiveDelegate([&](std::vector<std::uint8_t>& buffer, int length) {
            if (length < 0 || static_cast<std::size_t>(length) > buffer.size()) __builtin_trap();
            delivered += static_cast<std::size_t>(length);
        }));
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            client->InjectReceived(stream.subspan(at, std::min(chunk, stream.size() - at)));
    }
    // Never more message bytes than arrived.
    if (delivered > 2 * stream.size()) __builtin_trap();
    return 0;
}
