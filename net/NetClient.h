#pragma once
// The TCP client through which the game scripts talk to the game server.
//
// Frames are a 4-byte little-endian length and the message; a message begins with its
// 16-bit message id, which the client only reads for its queue statistics. Name look-up,
// connect, receives and sends complete on the I/O thread (NetIoService) and hand their
// follow-up work to the main thread through the NetTaskScheduler; every script callback
// and event runs on the main thread. A client makes at most one connection.
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/core/TcpSocketCore.h"
#include "net/NetByteBuffer.h"
#include "net/NetReceiveQueue.h"
#include "net/NetSendPacketQueue.h"
#include "net/NetTaskScheduler.h"
#include "platform/engine/base/Delegate.h"
#include "net/NetClientDelegates.h"
#include "platform/engine/base/NamedEvent.h"

namespace Vesk::Rendering::SRP::Modules {

class NetClient : public std::enable_shared_from_this<NetClient> {
public:
    // The script-facing delegate types, kept apart from other callbacks of the same signature.
    using ConnectDelegate = NetClient_ConnectDelegate;
    using DisconnectDelegate = NetClient_DisconnectDelegate;
    // The message is the first `length` bytes of the buffer, which is the client's own
    // message buffer: it may be longer and is overwritten by the next message.
    using ReceiveDelegate = NetClient_ReceiveDelegate;
    using CountWarning = std::function<void(int count)>;

    static constexpr int DefaultReadLength = 65536;
    // The most SetReadLength takes: the receive buffer of twice the length is sized by an int.
    static constexpr int MaxReadLength = INT_MAX / 2;
    static constexpr int DefaultMessageBufferLength = 16384;
    static constexpr std::int64_t DefaultMaxFrameLength = 16 * 1024 * 1024;

    // Registers the per-frame delivery with the installed NetTaskScheduler, which keeps the
    // client alive until Clear.
    static std::shared_ptr<NetClient> New();
    ~NetClient();

    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    void Connect(const std::string& host, int port, ConnectDelegate callback = nullptr);
    void StartReceive();
    void SendMsg(std::span<const std::uint8_t> message);
    void Disconnect();
    void Clear();
    void SetReadLength(int length);
    void SetKeepAlive(std::uint32_t onOff, std::uint32_t keepAliveTime, std::uint32_t keepAliveInterval);
    void PrintWriteQueueDebugLog() const;
    void PrintReadQueueDebugLog() const;

    // The socket's own time-outs in milliseconds (0: none); they need a socket.
    int ReceiveTimeout() const;
    void SetReceiveTimeout(int milliseconds);
    int SendTimeout() const;
    void SetSendTimeout(int milliseconds);

    int WriteMessageCount() const;
    int ReadMessageCount() const { return readQueue_.Count(); }

    int sendMsgCountPerFrame = 5;
    int minReadMsgCountPerFrame = 10;
    int maxReadMsgCountPerFrame = 200;
    // The longest frame accepted from the server; a longer length closes the connection.
    std::int64_t maxFrameLength = DefaultMaxFrameLength;
    CountWarning OnWriteCountWarningEvent;
    CountWarning OnReadCountWarningEvent;
    Zemble::NamedEvent<DisconnectDelegate> DisconnectEvent;
    Zemble::NamedEvent<ReceiveDelegate> ReceiveEvent;

    // Unique across all clients, set while ReceiveEvent is raised for one message (0 outside
    // a delivery), so listeners can tell one delivery from the next. Main thread only.
    static std::uint64_t CurrentDeliveryId() { return currentDeliveryId_; }

    // Inspection for tests and tools.
    bool HasSocket() const;
    bool IsConnected() const;
    bool IsWriting() const { return writing_; }
    bool IsListening() const { return frameListener_ != nullptr; }
    int ReadLength() const { return readLength_; }
    const NetByteBuffer& ReadBuffer() const { return readBuffer_; }
    const std::vector<std::uint8_t>& MessageBuffer() const { return messageBuffer_; }

    // Runs the per-frame delivery step (the scheduler calls it as a frame listener).
    void ProcessFrame();
    // Takes n received bytes behind the read buffer's write position and queues every
    // complete frame (main thread).
    void ProcessReadBuffer(int n);
    // Takes bytes as if a receive had delivered them (tools, tests and benchmarks feed the
    // framing this way without a socket).
    void InjectReceived(std::span<const std::uint8_t> bytes);

    // The value block of the keep-alive option: the three values little-endian, in order.
    static std::array<std::uint8_t, 12> KeepAliveBlock(std::uint32_t onOff, std::uint32_t time, std::uint32_t interval);

private:
    // The batch being written; the core's flight flags are guarded by its lock.
    struct InFlight : Takrel::TcpSocketCore::WriteFlight {
        std::unique_ptr<NetSendPacketQueue> batch;
    };

    NetClient();

    void OnReceived(const asio::error_code& error, std::size_t n, std::uint64_t generation);
    void StartWrite(std::shared_ptr<InFlight> flight);
    void OnWritten(const asio::error_code& error, std::size_t n, std::shared_ptr<InFlight> flight);
    void Flush();
    void PostCloseAndNotify();
    void NotifyDisconnect();
    void CloseSocket();
    void ReportUnsentMessages();

    NetTaskScheduler* scheduler_;
    NetTaskScheduler::ListenerHandle frameListener_;

    // Shared with the I/O thread: the socket and its state, under the core's lock.
    Takrel::TcpSocketCore core_;
    std::atomic<int> inFlightUnsent_{0};

    // Main thread only.
    int readLength_ = DefaultReadLength;
    NetByteBuffer readBuffer_{2 * DefaultReadLength};
    std::uint64_t readGeneration_ = 0;
    bool receiving_ = false;
    std::vector<std::uint8_t> messageBuffer_;
    std::deque<std::unique_ptr<NetSendPacketQueue>> writeQueue_;
    bool writing_ = false;
    std::shared_ptr<InFlight> flight_;  // set while a batch is handed to the write completions
    NetReceiveQueue readQueue_;
    static inline std::uint64_t currentDeliveryId_ = 0;
};

} // namespace Vesk::Rendering::SRP::Modules
