#pragma once
// The framework's general-purpose TCP client. Every message travels as a 4-byte little-endian
// length and the payload; one message is sent at a time, received bytes are cut into
// messages and delivered at once. Look-up, connect, receive and send complete on an I/O
// thread and hand their results to the main thread through the Scheduler; ReceiveEvent,
// the connect callback and every SendDelegate run on the main thread. A client makes at
// most one connection.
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

#include "framework/core/NetBuffer.h"
#include "framework/core/TcpSocketCore.h"
#include "framework/core/WriteMessage.h"
#include "platform/engine/base/Delegate.h"
#include "platform/engine/base/Event.h"

namespace Takrel {

class NetClient : public std::enable_shared_from_this<NetClient> {
public:
    using ConnectDelegate = Zemble::Delegate<void(bool isCompleted)>;
    using SendDelegate = Zemble::Delegate<void()>;
    using DisconnectDelegate = Zemble::Delegate<void()>;
    // The message is the first `length` bytes of the client's reused message buffer.
    using ReceiveDelegate = Zemble::Delegate<void(std::vector<std::uint8_t>& message, int length)>;

    static constexpr int DefaultReadLength = 32768;
    // The most SetReadLength takes: the receive buffer of twice the length is sized by an int.
    static constexpr int MaxReadLength = INT_MAX / 2;
    static constexpr std::int64_t DefaultMaxFrameLength = 16 * 1024 * 1024;

    static std::shared_ptr<NetClient> New();
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    void Connect(const std::string& host, int port, ConnectDelegate completeDelegate = nullptr);
    void StartReceive();
    void SendMsg(std::span<const std::uint8_t> data, SendDelegate sendDelegate = nullptr);
    void Disconnect();
    void SetReadLength(int length);
    void SetKeepAlive(std::uint32_t onOff, std::uint32_t keepAliveTime, std::uint32_t keepAliveInterval);
    void Clear();

    int ReceiveTimeout() const;
    void SetReceiveTimeout(int milliseconds);
    int SendTimeout() const;
    void SetSendTimeout(int milliseconds);

    int ReadLength() const { return readLength_; }
    // The longest message accepted from the peer; a longer length closes the connection.
    std::int64_t maxFrameLength = DefaultMaxFrameLength;

    Zemble::Event<> DisconnectEvent;
    Zemble::Event<std::vector<std::uint8_t>&, int> ReceiveEvent;

    // Cuts the n bytes that a receive put behind the write position into messages and
    // delivers them (main thread).
    void ProcessReadBuffer(int n);
    // Takes bytes as if a receive had delivered them (tools, tests and fuzzing feed the
    // framing this way without a socket).
    void InjectReceived(std::span<const std::uint8_t> bytes);

    static std::array<std::uint8_t, 12> KeepAliveBlock(std::uint32_t onOff, std::uint32_t time, std::uint32_t interval);

    // Inspection for tests and tools.
    bool HasSocket() const;
    bool IsConnected() const;
    bool IsWriting() const { return writing_; }
    int QueuedMessageCount() const { return static_cast<int>(writeQueue_.size()); }
    const NetBuffer& ReadBuffer() const { return readBuffer_; }
    const std::vector<std::uint8_t>& MessageBuffer() const { return messageBuffer_; }

private:
    // The message being written; the core's flight flags are guarded by its lock.
    struct InFlight : TcpSocketCore::WriteFlight {
        std::unique_ptr<WriteMessage> message;
    };

    NetClient();
    void OnReceived(const asio::error_code& error, std::size_t n, std::uint64_t generation);
    void Flush();
    void StartWrite(std::shared_ptr<InFlight> flight);
    void OnWritten(const asio::error_code& error, std::size_t n, std::shared_ptr<InFlight> flight);
    void PostCloseAndNotify();
    void NotifyDisconnect();
    void CloseSocket();
    void ReportUnsent();

    TcpSocketCore core_;
    std::atomic<bool> inFlight_{false};

    int readLength_ = DefaultReadLength;
    NetBuffer readBuffer_{2 * DefaultReadLength};
    std::uint64_t readGeneration_ = 0;
    bool receiving_ = false;
    std::vector<std::uint8_t> messageBuffer_;
    std::deque<std::unique_ptr<WriteMessage>> writeQueue_;
    bool writing_ = false;
    std::shared_ptr<InFlight> flight_;  // set while a message is handed to the write completions
};

} // namespace Takrel
