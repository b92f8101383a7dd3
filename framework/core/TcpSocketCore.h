#pragma once
// The socket half of a framed TCP client, shared by the framework's client and the game
// server's: one connection per core (name look-up, then connect), the socket and its state
// under one lock, the read completions sorted into data, a closed stream and a stale end,
// the blocking gather write and shutdown of a disconnect, the socket options, and the frame
// head (a 4-byte little-endian length, bounded before it can size anything).
//
// What is queued, how frames are delivered and on which thread's turn is the client's own.
// Completions run on the I/O thread of the context the core was made with; what reaches the
// client's callers goes through the `post` the core was given. Every asynchronous operation
// keeps the client alive through the `owner` it is handed.
// A standard header comes before asio's: asio picks its handler allocator by what the standard
// library has declared so far, and every file that includes it must pick the same one (an
// allocation made with one and freed with the other breaks the heap).
#include <array>
#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Takrel {

class TcpSocketCore {
public:
    using Post = std::function<void(std::function<void()>)>;
    using ConnectReport = std::function<void(bool connected)>;

    // The write being carried out by the completions; both flags are guarded by Mutex().
    struct WriteFlight {
        bool opOutstanding = false;
        bool stopRequested = false;
    };

    enum class ReadEnd {
        Stale,   // cancelled, or the socket was closed meanwhile: nothing to do
        Closed,  // end of stream or a failure: the connection is over
        Data,
    };

    enum class FrameHead { Incomplete, Complete, TooLong };

    TcpSocketCore(asio::io_context& context, Post post);
    ~TcpSocketCore();
    TcpSocketCore(const TcpSocketCore&) = delete;
    TcpSocketCore& operator=(const TcpSocketCore&) = delete;

    // Starts the one connection of this core; false (and nothing reported) when it was
    // started before. `report` runs through `post`, once, with the outcome. A positive
    // receiveBufferSize sets the socket's receive buffer before the connect.
    bool Connect(const std::string& host, int port, int receiveBufferSize, std::shared_ptr<void> owner, ConnectReport report);

    bool HasSocket() const;
    bool IsConnected() const;
    bool IsClosed() const;
    // Throws NullReferenceException("NetClient.<operation>: ...") without a socket.
    void RequireSocket(const char* operation) const;

    // The lock over the socket and its state; the socket exists once HasSocket.
    std::mutex& Mutex() const { return mutex_; }
    asio::ip::tcp::socket& Socket() const { return *socket_; }

    // With Mutex() held: why a receive cannot start, or empty when it can.
    std::string ReceiveRefusal() const;
    // Sorts a read completion (I/O thread); a failure other than the end of stream is logged.
    ReadEnd ReadCompleted(const asio::error_code& error, std::size_t n) const;

    // With Mutex() held through `lock`: whether Disconnect has taken the flight over; the
    // waiting Disconnect is woken then. The outstanding flag is cleared either way.
    bool WriteStopped(WriteFlight& flight, std::unique_lock<std::mutex>& lock);
    // With Mutex() held through `lock`: stops the flight's completions, waiting (a bounded
    // time) for the outstanding one to end, so that its bytes and a flush cannot interleave.
    void StopWrites(const std::shared_ptr<WriteFlight>& flight, std::unique_lock<std::mutex>& lock);
    // With Mutex() held: writes the buffers in one blocking gather write (bounded by the send
    // time-out when one is set), then marks the socket closed and shuts it down. The failure
    // text, or empty.
    std::string FlushAndShutdown(const std::vector<asio::const_buffer>& buffers);

    // Closes the socket (main thread); the state becomes Closed when there was one.
    void Close();
    // True the first time only: a connection reports its end once, whichever path is first.
    bool FirstDisconnect() { return !disconnectNotified_.exchange(true); }

    void SetKeepAlive(std::uint32_t onOff, std::uint32_t keepAliveTime, std::uint32_t keepAliveInterval);
    // With Mutex() held; 0 without an open socket.
    int GetTimeout(int option) const;
    void SetTimeout(int option, int milliseconds);

    // Reads the frame head at the start of `unread` bytes. A length beyond maxLength is
    // logged; the caller then drops the stream.
    static FrameHead ReadFrameHead(const std::uint8_t* head, int unread, std::int64_t maxLength, std::uint32_t& length);

private:
    enum class State { None, Resolving, Connecting, Connected, Closed };

    void OnResolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results, int port,
                    int receiveBufferSize, const std::shared_ptr<void>& owner, ConnectReport report);
    void OnConnected(const asio::error_code& error, ConnectReport report);
    void Report(const ConnectReport& report, bool value);
    bool GatherWrite(const std::vector<asio::const_buffer>& buffers, std::string& failure);

    asio::io_context& context_;
    Post post_;
    mutable std::mutex mutex_;
    asio::ip::tcp::resolver resolver_;
    mutable std::optional<asio::ip::tcp::socket> socket_;
    std::atomic<State> state_{State::None};
    std::atomic<bool> disconnectNotified_{false};
    std::condition_variable writeStopped_;
};

} // namespace Takrel
