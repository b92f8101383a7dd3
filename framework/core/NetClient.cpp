#include "framework/core/NetClient.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <typeinfo>

#include "framework/core/Scheduler.h"
#include "framework/core/SocketOptions.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

using Zemble::Debug;

// The client's I/O thread: one asio context, started on first use and never destroyed
// (sockets of clients that outlive static destruction still refer to it).
asio::io_context& IoContext() {
    struct Service {
        asio::io_context context;
        asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(context)};
        Service() {
            std::thread([this] {
                for (;;) {
                    try {
                        context.run();
                        return;
                    } catch (const std::exception& error) {
                        Debug::LogError(std::string("[NetClient]I/O thread: ") + error.what());
                    }
                }
            }).detach();
        }
    };
    static Service* service = new Service();
    return service->context;
}

std::string Describe(const std::exception& error) {
    if (auto* own = dynamic_cast<const Zemble::Exception*>(&error)) return std::string(own->TypeName()) + ": " + error.what();
    return std::string(typeid(error).name()) + ": " + error.what();
}

} // namespace

// Completions hand their results to the main thread through the Scheduler.
static void Post(std::function<void()> task) { Scheduler::PostTask(std::move(task)); }

std::shared_ptr<NetClient> NetClient::New() { return std::shared_ptr<NetClient>(new NetClient()); }

NetClient::NetClient() : resolver_(IoContext()), messageBuffer_(16384) {}

NetClient::~NetClient() {
    std::lock_guard lock(socketMutex_);
    resolver_.cancel();
    if (socket_) {
        asio::error_code ignored;
        socket_->close(ignored);
    }
}

bool NetClient::HasSocket() const {
    const State state = state_.load();
    return state == State::Connecting || state == State::Connected || state == State::Closed;
}

bool NetClient::IsConnected() const { return state_.load() == State::Connected; }

void NetClient::RequireSocket(const char* operation) const {
    if (!HasSocket())
        throw Zemble::NullReferenceException(std::string("NetClient.") + operation + ": the client has no socket; call Connect first.");
}

// ---- connect ---------------------------------------------------------------------------

void NetClient::Connect(const std::string& host, int port, ConnectDelegate completeDelegate) {
    // One connection per client; a Connect during the first one's look-up is refused too.
    State expected = State::None;
    if (!state_.compare_exchange_strong(expected, State::Resolving)) {
        if (completeDelegate) completeDelegate(false);
        return;
    }
    auto self = shared_from_this();
    std::lock_guard lock(socketMutex_);
    resolver_.async_resolve(host, "0", [self, port, completeDelegate](const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results) {
        self->OnResolved(error, results, port, completeDelegate);
    });
}

void NetClient::OnResolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results, int port,
                           ConnectDelegate callback) {
    // Failures are reported on the main thread like every other outcome: the callback may
    // touch the engine and the scripts.
    if (error || results.empty()) {
        Debug::LogError("[NetClient]Connect failed: can not resolve DNS.");
        state_.store(State::None);
        Report(callback, false);
        return;
    }
    std::string failure;
    {
        std::lock_guard lock(socketMutex_);
        asio::ip::tcp::endpoint endpoint = results.begin()->endpoint();
        socket_.emplace(IoContext());
        state_.store(State::Closed);
        asio::error_code ec;
        if (port < 0 || port > 65535) {
            failure = "port " + std::to_string(port) + " is out of range";
        } else if (socket_->open(endpoint.protocol(), ec), ec) {
            failure = ec.message();
        } else {
            endpoint.port(static_cast<unsigned short>(port));
            state_.store(State::Connecting);
            auto self = shared_from_this();
            socket_->async_connect(endpoint, [self, callback](const asio::error_code& result) { self->OnConnected(result, callback); });
        }
    }
    if (!failure.empty()) {
        Debug::LogError("[NetClient]Connect failed: " + failure);
        Report(callback, false);
    }
}

void NetClient::OnConnected(const asio::error_code& error, ConnectDelegate callback) {
    bool closedMeanwhile = false;
    {
        std::lock_guard lock(socketMutex_);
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
        Report(callback, false);
        return;
    }
    if (error) {
        Debug::LogError("[NetClient]Socket receive: " + error.message());
        Report(callback, false);
        return;
    }
    Report(callback, true);
}

void NetClient::Report(const ConnectDelegate& callback, bool value) {
    if (!callback) return;
    Post([callback, value] { callback(value); });
}

// ---- receive ---------------------------------------------------------------------------

void NetClient::StartReceive() {
    if (!HasSocket()) {
        Debug::LogError("[NetClient]Socket receive: the client has no socket.");
        RequireSocket("StartReceive");
    }
    if (receiving_) return;  // one read at a time
    std::string failure;
    {
        std::lock_guard lock(socketMutex_);
        if (state_.load() != State::Connected) {
            failure = socket_->is_open() ? "the socket is not connected." : "the socket is closed.";
        } else {
            const int offset = readBuffer_.Prepare(readLength_);
            auto storage = readBuffer_.Storage();
            const std::uint64_t generation = readGeneration_;
            auto self = shared_from_this();
            receiving_ = true;
            socket_->async_read_some(asio::buffer(storage.get() + offset, static_cast<std::size_t>(readLength_)),
                                     [self, storage, generation](const asio::error_code& error, std::size_t n) {
                                         self->OnReceived(error, n, generation);
                                     });
        }
    }
    if (!failure.empty()) {
        Debug::LogError("[NetClient]Socket receive: " + failure);
        CloseSocket();
        NotifyDisconnect();  // a receive asked of a closed client: the close is reported once
    }
}

void NetClient::OnReceived(const asio::error_code& error, std::size_t n, std::uint64_t generation) {
    if (state_.load() == State::Closed || error == asio::error::operation_aborted) return;
    if (error == asio::error::eof || (!error && n < 1)) {
        PostCloseAndNotify();
        return;
    }
    if (error) {
        Debug::LogError("Socket receive: " + error.message());
        PostCloseAndNotify();
        return;
    }
    auto self = shared_from_this();
    Post([self, n, generation] {
        self->receiving_ = false;
        if (generation == self->readGeneration_) self->ProcessReadBuffer(static_cast<int>(n));
        if (self->IsConnected()) self->StartReceive();
    });
}

void NetClient::ProcessReadBuffer(int n) {
    if (!readBuffer_.Submit(n)) Debug::LogError("[NetClient]ProcessReadBuffer, NetClient receive buffer submit out of range.");
    for (;;) {
        const int unread = readBuffer_.Payload();
        if (unread < 4) return;
        const std::uint8_t* head = readBuffer_.Buffer() + readBuffer_.DataStart();
        const std::uint32_t length = static_cast<std::uint32_t>(head[0]) | (static_cast<std::uint32_t>(head[1]) << 8) |
                                     (static_cast<std::uint32_t>(head[2]) << 16) | (static_cast<std::uint32_t>(head[3]) << 24);
        // The length comes from the peer: bound it before it can size anything.
        if (static_cast<std::int64_t>(length) > maxFrameLength) {
            Debug::LogError("[NetClient]ProcessReadBuffer, frame length " + std::to_string(length) + " exceeds the limit of " +
                            std::to_string(maxFrameLength) + " bytes, connection closed.");
            readBuffer_.Consume(unread);
            CloseSocket();
            NotifyDisconnect();
            return;
        }
        if (static_cast<std::int64_t>(unread) < static_cast<std::int64_t>(length) + 4) return;
        const int size = static_cast<int>(length);
        if (static_cast<int>(messageBuffer_.size()) < size) messageBuffer_ = std::vector<std::uint8_t>(size);
        if (size > 0) std::memcpy(messageBuffer_.data(), head + 4, size);
        readBuffer_.Consume(size + 4);
        try {
            ReceiveEvent.Invoke(messageBuffer_, size);
        } catch (const std::exception& error) {
            Debug::LogError("[NetClient]ProcessReadBuffer, Exception, " + Describe(error));
        }
    }
}

void NetClient::InjectReceived(std::span<const std::uint8_t> bytes) {
    const int offset = readBuffer_.Prepare(static_cast<std::int64_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(readBuffer_.Buffer() + offset, bytes.data(), bytes.size());
    ProcessReadBuffer(static_cast<int>(bytes.size()));
}

// ---- send ------------------------------------------------------------------------------

void NetClient::SendMsg(std::span<const std::uint8_t> data, SendDelegate sendDelegate) {
    RequireSocket("SendMsg");
    if (!IsConnected()) {
        // A send on a closed client drops the message; the close itself is reported once per
        // connection, not again for each send.
        CloseSocket();
        NotifyDisconnect();
        return;
    }
    auto message = WriteMessage::Alloc();
    message->SetData(data);
    message->ByteSended = 0;
    message->Context = std::move(sendDelegate);
    writeQueue_.push_back(std::move(message));
    if (!writing_) Flush();
}

void NetClient::Flush() {
    flight_ = nullptr;
    if (writeQueue_.empty()) {
        writing_ = false;
        return;
    }
    auto flight = std::make_shared<InFlight>();
    flight->message = std::move(writeQueue_.front());
    writeQueue_.pop_front();
    writing_ = true;
    inFlight_.store(true);
    bool started = false;
    {
        std::lock_guard lock(socketMutex_);
        if (state_.load() == State::Connected) {
            flight_ = flight;
            StartWrite(flight);
            started = true;
        }
    }
    if (!started) {
        Debug::LogError("[NetClient]Socket send error: the socket is not connected.");
        writing_ = false;
        inFlight_.store(false);
        WriteMessage::Free(std::move(flight->message));
        CloseSocket();
        NotifyDisconnect();
    }
}

// Called with socketMutex_ held.
void NetClient::StartWrite(std::shared_ptr<InFlight> flight) {
    WriteMessage& message = *flight->message;
    auto self = shared_from_this();
    flight->opOutstanding = true;
    socket_->async_write_some(
        asio::buffer(message.Buffer() + message.ByteSended, static_cast<std::size_t>(message.BufferLength() - message.ByteSended)),
        [self, flight](const asio::error_code& error, std::size_t n) { self->OnWritten(error, n, flight); });
}

void NetClient::OnWritten(const asio::error_code& error, std::size_t n, std::shared_ptr<InFlight> flight) {
    std::unique_lock lock(socketMutex_);
    flight->opOutstanding = false;
    WriteMessage& message = *flight->message;
    if (!error) message.ByteSended += static_cast<int>(n);
    if (flight->stopRequested) {
        // Disconnect takes the rest of the message over for its own flush.
        lock.unlock();
        writeStopped_.notify_all();
        return;
    }
    if (state_.load() == State::Closed || error == asio::error::operation_aborted) return;
    if (error) {
        lock.unlock();
        Debug::LogError("[NetClient]SendCallback, Socket send: " + error.message());
        PostCloseAndNotify();
        return;
    }
    if (message.ByteSended < message.BufferLength()) {
        StartWrite(flight);
        return;
    }
    inFlight_.store(false);
    lock.unlock();
    auto self = shared_from_this();
    Post([self, flight] {
        SendDelegate done = flight->message->Context;
        WriteMessage::Free(std::move(flight->message));
        if (done) {
            // The next message goes out even when the callback fails; the failure itself
            // goes on to the scheduler, which logs it.
            try {
                done();
            } catch (const std::exception&) {
                self->Flush();
                throw;
            }
        }
        self->Flush();
    });
}

// ---- close -----------------------------------------------------------------------------

void NetClient::CloseSocket() {
    {
        std::lock_guard lock(socketMutex_);
        if (socket_) {
            asio::error_code ignored;
            socket_->close(ignored);
            state_.store(State::Closed);
        }
    }
    ReportUnsent();
}

void NetClient::ReportUnsent() {
    const int unsent = static_cast<int>(writeQueue_.size()) + (inFlight_.exchange(false) ? 1 : 0);
    if (unsent < 1) return;
    Debug::LogWarning("[NetClient]" + std::to_string(unsent) + " queued message(s) were not sent before the connection closed.");
    while (!writeQueue_.empty()) {
        WriteMessage::Free(std::move(writeQueue_.front()));
        writeQueue_.pop_front();
    }
}

// The disconnect event comes once per connection, whichever path closes it first.
void NetClient::NotifyDisconnect() {
    if (disconnectNotified_.exchange(true)) return;
    DisconnectEvent.Invoke();
}

void NetClient::PostCloseAndNotify() {
    auto self = shared_from_this();
    Post([self] {
        self->CloseSocket();
        self->NotifyDisconnect();
    });
}

void NetClient::Disconnect() {
    RequireSocket("Disconnect");
    if (!IsConnected()) return;
    std::string failure;
    {
        std::unique_lock lock(socketMutex_);
        // The message in flight is stopped and finished first, so that its bytes and the
        // flush cannot interleave on the wire.
        const std::shared_ptr<InFlight> stopped = flight_;
        std::vector<asio::const_buffer> buffers;
        if (stopped) {
            stopped->stopRequested = true;
            if (stopped->opOutstanding) {
                asio::error_code ignored;
                socket_->cancel(ignored);
                writeStopped_.wait_for(lock, std::chrono::seconds(5), [&stopped] { return !stopped->opOutstanding; });
            }
            if (!stopped->opOutstanding && stopped->message) {
                const WriteMessage& message = *stopped->message;
                if (message.ByteSended < message.BufferLength())
                    buffers.emplace_back(message.Buffer() + message.ByteSended, static_cast<std::size_t>(message.BufferLength() - message.ByteSended));
                inFlight_.store(false);
                flight_ = nullptr;
                writing_ = false;
            }
        }
        for (const auto& message : writeQueue_) buffers.emplace_back(message->Buffer(), static_cast<std::size_t>(message->BufferLength()));
        if (!buffers.empty()) {
            // One blocking gather write, bounded by the send time-out when one is set.
            const int fd = socket_->native_handle();
            const int timeout = GetTimeout(SO_SNDTIMEO);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
            std::vector<iovec> pieces;
            for (const auto& buffer : buffers)
                if (buffer.size() > 0) pieces.push_back(iovec{const_cast<void*>(buffer.data()), buffer.size()});
            std::size_t first = 0;
            while (first < pieces.size() && failure.empty()) {
                msghdr header{};
                header.msg_iov = pieces.data() + first;
                header.msg_iovlen = std::min<std::size_t>(pieces.size() - first, IOV_MAX);
                const ssize_t sent = ::sendmsg(fd, &header, MSG_NOSIGNAL);
                if (sent < 0) {
                    if (errno == EINTR) continue;
                    if (errno != EAGAIN && errno != EWOULDBLOCK) {
                        failure = std::strerror(errno);
                        break;
                    }
                    int wait = -1;
                    if (timeout > 0) {
                        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
                        if (left <= 0) {
                            failure = "the send timed out.";
                            break;
                        }
                        wait = static_cast<int>(left);
                    }
                    pollfd target{fd, POLLOUT, 0};
                    ::poll(&target, 1, wait);
                    continue;
                }
                std::size_t left = static_cast<std::size_t>(sent);
                while (first < pieces.size() && left >= pieces[first].iov_len) left -= pieces[first++].iov_len;
                if (left > 0) {
                    pieces[first].iov_base = static_cast<std::uint8_t*>(pieces[first].iov_base) + left;
                    pieces[first].iov_len -= left;
                }
            }
        }
        if (failure.empty()) {
            asio::error_code ec;
            // Closed before the shutdown: the pending receive then ends with end-of-stream as a
            // closed connection, instead of posting a second close and disconnect event.
            state_.store(State::Closed);
            socket_->shutdown(asio::socket_base::shutdown_both, ec);
            if (ec && ec != asio::error::not_connected) failure = ec.message();
        }
    }
    while (!writeQueue_.empty()) {
        WriteMessage::Free(std::move(writeQueue_.front()));
        writeQueue_.pop_front();
    }
    // A failed flush leaves the stream cut mid-message: the socket is closed all the same.
    if (!failure.empty()) Debug::LogError("[NetClient]Socket disconnect: " + failure);
    CloseSocket();
    NotifyDisconnect();
}

void NetClient::Clear() {
    DisconnectEvent.Clear();
    ReceiveEvent.Clear();
}

// ---- options ---------------------------------------------------------------------------

void NetClient::SetReadLength(int length) {
    if (length < 1) throw Zemble::ArgumentOutOfRangeException("read length must be at least 1");
    readLength_ = length;
    readBuffer_ = NetBuffer(2 * length);
    ++readGeneration_;
}

std::array<std::uint8_t, 12> NetClient::KeepAliveBlock(std::uint32_t onOff, std::uint32_t time, std::uint32_t interval) {
    return Takrel::SocketOptions::KeepAliveBlock(onOff, time, interval);
}

void NetClient::SetKeepAlive(std::uint32_t onOff, std::uint32_t keepAliveTime, std::uint32_t keepAliveInterval) {
    RequireSocket("SetKeepAlive");
    const auto block = KeepAliveBlock(onOff, keepAliveTime, keepAliveInterval);
    std::lock_guard lock(socketMutex_);
    if (!socket_->is_open()) throw Zemble::InvalidOperationException("NetClient.SetKeepAlive: the socket is closed.");
    Takrel::SocketOptions::ApplyKeepAlive(socket_->native_handle(), block, "NetClient");
}

int NetClient::GetTimeout(int option) const {
    if (!socket_ || !socket_->is_open()) return 0;
    return Takrel::SocketOptions::GetTimeout(socket_->native_handle(), option);
}

void NetClient::SetTimeout(int option, int milliseconds) {
    std::lock_guard lock(socketMutex_);
    if (!socket_->is_open()) throw Zemble::InvalidOperationException("NetClient: the socket is closed.");
    Takrel::SocketOptions::SetTimeout(socket_->native_handle(), option, milliseconds, "NetClient");
}

int NetClient::ReceiveTimeout() const {
    RequireSocket("ReceiveTimeout");
    std::lock_guard lock(socketMutex_);
    return GetTimeout(SO_RCVTIMEO);
}

void NetClient::SetReceiveTimeout(int milliseconds) {
    RequireSocket("ReceiveTimeout");
    SetTimeout(SO_RCVTIMEO, milliseconds);
}

int NetClient::SendTimeout() const {
    RequireSocket("SendTimeout");
    std::lock_guard lock(socketMutex_);
    return GetTimeout(SO_SNDTIMEO);
}

void NetClient::SetSendTimeout(int milliseconds) {
    RequireSocket("SendTimeout");
    SetTimeout(SO_SNDTIMEO, milliseconds);
}

} // namespace Takrel
