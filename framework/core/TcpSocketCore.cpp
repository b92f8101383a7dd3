/*
 * Carries one TCP connection from name look-up to shutdown. Connect claims the state, OnResolved
 * makes the socket and starts the connect, and OnConnected settles the result; each outcome leaves
 * through Report and the post function. The state is atomic so that it can be read without the
 * lock, while work on the socket is done under the mutex, taken here or already held by the
 * caller. A disconnect needs StopWrites before FlushAndShutdown, under the same held lock, or
 * queued bytes could mix with those of an unfinished write.
 */
#include "framework/core/TcpSocketCore.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "framework/core/SocketOptions.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

using Zemble::Debug;

TcpSocketCore::TcpSocketCore(asio::io_context& context, Post post) : context_(context), post_(std::move(post)), resolver_(context) {}

TcpSocketCore::~TcpSocketCore() {
    std::lock_guard lock(mutex_);
    resolver_.cancel();
    if (socket_) {
        asio::error_code ignored;
        socket_->close(ignored);
    }
}

// Resolving does not count, because the socket object is made only in OnResolved. Closed does: the
// object outlives its closing and can still be dereferenced.
bool TcpSocketCore::HasSocket() const {
    const State state = state_.load();
    return state == State::Connecting || state == State::Connected || state == State::Closed;
}

bool TcpSocketCore::IsConnected() const { return state_.load() == State::Connected; }

bool TcpSocketCore::IsClosed() const { return state_.load() == State::Closed; }

void TcpSocketCore::RequireSocket(const char* operation) const {
    if (!HasSocket())
        throw Zemble::NullReferenceException(std::string("NetClient.") + operation + ": the client has no socket; call Connect first.");
}

// ---- connect ---------------------------------------------------------------------------

bool TcpSocketCore::Connect(const std::string& host, int port, int receiveBufferSize, std::shared_ptr<void> owner,
                            ConnectReport report) {
    // One connection per core. A second Connect while the first look-up runs is refused the
    // same way, so it cannot make a second socket behind the first one's back.
    State expected = State::None;
    if (!state_.compare_exchange_strong(expected, State::Resolving)) return false;
    std::lock_guard lock(mutex_);
    // The service is a placeholder: OnResolved puts the real port into the endpoint once its range
    // is checked.
    resolver_.async_resolve(host, "0", [this, owner, port, receiveBufferSize, report](const asio::error_code& error,
                                                                                      const asio::ip::tcp::resolver::results_type& results) {
        OnResolved(error, results, port, receiveBufferSize, owner, report);
    });
    return true;
}

void TcpSocketCore::OnResolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results, int port,
                               int receiveBufferSize, const std::shared_ptr<void>& owner, ConnectReport report) {
    // Failures are reported through `post` like every other outcome: the report may touch the
    // engine and the scripts.
    if (error || results.empty()) {
        Debug::LogError("[NetClient]Connect failed: can not resolve DNS.");
        // Back to None rather than Closed: no socket was made, so HasSocket stays false and a
        // later Connect is accepted.
        state_.store(State::None);
        Report(report, false);
        return;
    }
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        asio::ip::tcp::endpoint endpoint = results.begin()->endpoint();
        socket_.emplace(context_);
        state_.store(State::Closed);  // a socket exists from here on, connected or not
        asio::error_code ec;
        // The chain stops at the first failure; its comma expressions make the call and then test
        // ec. The range check must precede the cast to unsigned short below, which would turn
        // 65536 into 0.
        if (port < 0 || port > 65535) {
            failure = "port " + std::to_string(port) + " is out of range";
        } else if (socket_->open(endpoint.protocol(), ec), ec) {
            failure = ec.message();
        } else if (receiveBufferSize > 0 && (socket_->set_option(asio::socket_base::receive_buffer_size(receiveBufferSize), ec), ec)) {
            failure = ec.message();
        } else {
            endpoint.port(static_cast<unsigned short>(port));
            // Set before the connect starts. OnConnected takes the same lock, so it cannot read
            // the state until this block is done.
            state_.store(State::Connecting);
            socket_->async_connect(endpoint, [this, owner, report](const asio::error_code& result) { OnConnected(result, report); });
        }
    }
    if (!failure.empty()) {
        Debug::LogError("[NetClient]Connect failed: " + failure);
        Report(report, false);
    }
}

void TcpSocketCore::OnConnected(const asio::error_code& error, ConnectReport report) {
    bool closedMeanwhile = false;
    {
        std::lock_guard lock(mutex_);
        // Both tests are needed: a close can come after the connect has succeeded but before this
        // handler runs. The error is then empty and only the state tells that the socket is gone.
        if (state_.load() == State::Closed || error == asio::error::operation_aborted) {
            state_.store(State::Closed);
            closedMeanwhile = true;
        } else if (!error) {
            state_.store(State::Connected);
        } else {
            state_.store(State::Closed);
            asio::error_code ignored;
            socket_->close(ignored);
        }
    }
    // Reports are posted outside the socket lock: the task queue has a lock of its own.
    if (closedMeanwhile) {
        // Closed while connecting (a send or a disconnect came first): the attempt is over,
        // and the caller still hears that it failed.
        Report(report, false);
        return;
    }
    if (error) {
        Debug::LogError("[NetClient]Socket receive: " + error.message());
        Report(report, false);
        return;
    }
    Report(report, true);
}

void TcpSocketCore::Report(const ConnectReport& report, bool value) {
    if (!report) return;
    // The report is captured by copy, since the posted task may run after the handler holding the
    // original has ended.
    post_([report, value] { report(value); });
}

// ---- receive ---------------------------------------------------------------------------

std::string TcpSocketCore::ReceiveRefusal() const {
    if (state_.load() == State::Connected) return {};
    // The state is tested first because only Closed guarantees a socket to dereference here. After
    // FlushAndShutdown the state is Closed while the descriptor is still open, which gives the
    // second text.
    return state_.load() == State::Closed && !socket_->is_open() ? "the socket is closed." : "the socket is not connected.";
}

TcpSocketCore::ReadEnd TcpSocketCore::ReadCompleted(const asio::error_code& error, std::size_t n) const {
    // Tested before the error itself, so that an end of stream caused by our own shutdown is not
    // taken for the peer's.
    if (state_.load() == State::Closed || error == asio::error::operation_aborted) return ReadEnd::Stale;
    if (error == asio::error::eof || (!error && n < 1)) return ReadEnd::Closed;
    if (error) {
        Debug::LogError("Socket receive: " + error.message());
        return ReadEnd::Closed;
    }
    return ReadEnd::Data;
}

TcpSocketCore::FrameHead TcpSocketCore::ReadFrameHead(const std::uint8_t* head, int unread, std::int64_t maxLength,
                                                      std::uint32_t& length) {
    // With fewer than four bytes, length is left untouched, so the caller may use it only after
    // another result.
    if (unread < 4) return FrameHead::Incomplete;
    // Lowest byte first: 05 01 00 00 gives 5 + 256 = 261, and that frame is complete once 261 + 4
    // = 265 bytes are unread.
    length = static_cast<std::uint32_t>(head[0]) | (static_cast<std::uint32_t>(head[1]) << 8) |
             (static_cast<std::uint32_t>(head[2]) << 16) | (static_cast<std::uint32_t>(head[3]) << 24);
    // The length comes from the peer: bound it before it can size anything.
    if (static_cast<std::int64_t>(length) > maxLength) {
        Debug::LogError("[NetClient]ProcessReadBuffer, frame length " + std::to_string(length) + " exceeds the limit of " +
                        std::to_string(maxLength) + " bytes, connection closed.");
        return FrameHead::TooLong;
    }
    // Added in 64 bits: in 32 bits a length of 4294967295 plus 4 would wrap to 3 and pass as
    // complete.
    if (static_cast<std::int64_t>(unread) < static_cast<std::int64_t>(length) + 4) return FrameHead::Incomplete;
    return FrameHead::Complete;
}

// ---- write and close -------------------------------------------------------------------

bool TcpSocketCore::WriteStopped(WriteFlight& flight, std::unique_lock<std::mutex>& lock) {
    // Cleared under the lock, because the wait in StopWrites tests this flag.
    flight.opOutstanding = false;
    if (!flight.stopRequested) return false;
    // Released before the notify so that the woken thread can take the mutex at once. After a true
    // result the caller no longer holds the lock and must leave guarded state alone.
    lock.unlock();
    writeStopped_.notify_all();
    return true;
}

void TcpSocketCore::StopWrites(const std::shared_ptr<WriteFlight>& flight, std::unique_lock<std::mutex>& lock) {
    if (!flight) return;
    // Set even when nothing is outstanding, so the flight stays marked as taken over.
    flight->stopRequested = true;
    if (!flight->opOutstanding) return;
    asio::error_code ignored;
    // Cancels whatever is pending on the socket, a receive included; that one ends as
    // operation_aborted, which ReadCompleted sorts as Stale.
    socket_->cancel(ignored);
    // The wait gives up the mutex, which lets the write's completion get into WriteStopped. Called
    // on the I/O thread itself it would hold up that very completion until the five seconds are
    // over.
    writeStopped_.wait_for(lock, std::chrono::seconds(5), [&flight] { return !flight->opOutstanding; });
}

std::string TcpSocketCore::FlushAndShutdown(const std::vector<asio::const_buffer>& buffers) {
    std::string failure;
    // A failed write returns before the state changes or the socket is shut down, so closing is
    // then up to the caller.
    if (!buffers.empty() && !GatherWrite(buffers, failure)) return failure;
    asio::error_code ec;
    // Closed before the shutdown: the pending receive then ends as a stale one, instead of
    // posting a second close and disconnect event.
    state_.store(State::Closed);
    socket_->shutdown(asio::socket_base::shutdown_both, ec);
    // A peer that has already gone leaves nothing to shut down, so not_connected is no failure.
    if (ec && ec != asio::error::not_connected) failure = ec.message();
    return failure;
}

bool TcpSocketCore::GatherWrite(const std::vector<asio::const_buffer>& buffers, std::string& failure) {
    const int fd = socket_->native_handle();
    // GetTimeout takes no lock, which matters here: the caller already holds the mutex, and it is
    // not recursive.
    const int timeout = GetTimeout(SO_SNDTIMEO);
    std::vector<iovec> pieces;
    // Empty buffers are dropped, so each piece has bytes to send. The const_cast only suits
    // iovec's type; sendmsg does not write to the data.
    for (const auto& buffer : buffers)
        if (buffer.size() > 0) pieces.push_back(iovec{const_cast<void*>(buffer.data()), buffer.size()});
    std::size_t first = 0;
    // One deadline covers the whole write, however many rounds it takes. With a timeout of 0 it
    // goes unused and poll waits without limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    while (first < pieces.size()) {
        msghdr header{};
        header.msg_iov = pieces.data() + first;
        // sendmsg refuses more than IOV_MAX pieces in a call; the loop sends the rest in later
        // rounds.
        header.msg_iovlen = std::min<std::size_t>(pieces.size() - first, IOV_MAX);
        // MSG_NOSIGNAL turns a broken connection into an EPIPE error instead of a SIGPIPE, which
        // would by default end the process.
        const ssize_t sent = ::sendmsg(fd, &header, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            // A full send buffer is not a failure: asio's asynchronous operations make the
            // descriptor non-blocking, so the waiting is done by poll below.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                failure = std::strerror(errno);
                return false;
            }
            int wait = -1;
            if (timeout > 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
                if (left <= 0) {
                    failure = "the send timed out.";
                    return false;
                }
                wait = static_cast<int>(left);
            }
            pollfd target{fd, POLLOUT, 0};
            ::poll(&target, 1, wait);
            // The result of poll is not needed, as the next sendmsg or the deadline check decides.
            continue;
        }
        // Skips the pieces sent whole and trims the one cut short. With pieces of 4 and 10 bytes
        // and 7 sent, the first is passed, 3 are left over, and the second starts 3 bytes further
        // on with 7 to go.
        std::size_t left = static_cast<std::size_t>(sent);
        while (first < pieces.size() && left >= pieces[first].iov_len) left -= pieces[first++].iov_len;
        if (left > 0) {
            pieces[first].iov_base = static_cast<std::uint8_t*>(pieces[first].iov_base) + left;
            pieces[first].iov_len -= left;
        }
    }
    return true;
}

void TcpSocketCore::Close() {
    std::lock_guard lock(mutex_);
    if (socket_) {
        asio::error_code ignored;
        socket_->close(ignored);
        // Handlers still to come take this state as the sign that the end was local.
        state_.store(State::Closed);
    }
}

// ---- options ---------------------------------------------------------------------------

void TcpSocketCore::SetKeepAlive(std::uint32_t onOff, std::uint32_t keepAliveTime, std::uint32_t keepAliveInterval) {
    // Checked before locking, which is enough: once a socket exists the state never returns to
    // None or Resolving.
    RequireSocket("SetKeepAlive");
    const auto block = SocketOptions::KeepAliveBlock(onOff, keepAliveTime, keepAliveInterval);
    std::lock_guard lock(mutex_);
    if (!socket_->is_open()) throw Zemble::InvalidOperationException("NetClient.SetKeepAlive: the socket is closed.");
    SocketOptions::ApplyKeepAlive(socket_->native_handle(), block, "NetClient");
}

int TcpSocketCore::GetTimeout(int option) const {
    if (!socket_ || !socket_->is_open()) return 0;
    return SocketOptions::GetTimeout(socket_->native_handle(), option);
}

// Dereferences the socket unchecked and takes the lock itself, so the caller must have made sure
// of HasSocket and must not hold Mutex().
void TcpSocketCore::SetTimeout(int option, int milliseconds) {
    std::lock_guard lock(mutex_);
    if (!socket_->is_open()) throw Zemble::InvalidOperationException("NetClient: the socket is closed.");
    SocketOptions::SetTimeout(socket_->native_handle(), option, milliseconds, "NetClient");
}

} // namespace Takrel
