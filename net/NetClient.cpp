#include "net/NetClient.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <typeinfo>

#include "net/NetIoService.h"
#include "framework/core/SocketOptions.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {

using Zemble::Debug;

std::uint64_t nextDeliveryId = 1;

std::string Describe(const std::exception& error) {
    if (auto* own = dynamic_cast<const Zemble::Exception*>(&error)) return std::string(own->TypeName()) + ": " + error.what();
    return std::string(typeid(error).name()) + ": " + error.what();
}

std::uint16_t MessageId(const std::uint8_t* message, int length) {
    std::uint16_t id = 0;
    if (length > 0) id = message[0];
    if (length > 1) id = static_cast<std::uint16_t>(id | (message[1] << 8));
    return id;
}

void LogIdCounts(const char* title, int total, const std::map<std::uint16_t, int>& counts) {
    std::vector<std::pair<std::uint16_t, int>> pairs(counts.begin(), counts.end());
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string line = std::string(title) + std::to_string(total) + "\t";
    for (const auto& [id, count] : pairs) line += "[" + std::to_string(id) + "] " + std::to_string(count) + "\t";
    Debug::LogError(line);
}

} // namespace

std::shared_ptr<NetClient> NetClient::New() {
    std::shared_ptr<NetClient> client(new NetClient());
    client->frameListener_ = client->scheduler_->AddFrameListener([client] { client->ProcessFrame(); });
    return client;
}

NetClient::NetClient()
    : scheduler_(&NetTaskScheduler::Current()),
      resolver_(NetIoService::Context()),
      messageBuffer_(DefaultMessageBufferLength) {}

NetClient::~NetClient() {
    std::lock_guard lock(socketMutex_);
    resolver_.cancel();
    if (socket_) {
        asio::error_code ignored;
        socket_->close(ignored);
    }
}

bool NetClient::HasSocket() const {
    State state = state_.load();
    return state == State::Connecting || state == State::Connected || state == State::Closed;
}

bool NetClient::IsConnected() const { return state_.load() == State::Connected; }

void NetClient::RequireSocket(const char* operation) const {
    if (!HasSocket())
        throw Zemble::NullReferenceException(std::string("NetClient.") + operation + ": the client has no socket; call Connect first.");
}

// ---- connect ---------------------------------------------------------------------------

void NetClient::Connect(const std::string& host, int port, ConnectDelegate callback) {
    // One connection per client. A second Connect while the first look-up runs is refused the
    // same way, so it cannot make a second socket behind the first one's back.
    State expected = State::None;
    if (!state_.compare_exchange_strong(expected, State::Resolving)) {
        if (callback) callback(false);
        return;
    }
    auto self = shared_from_this();
    const int receiveBufferSize = readLength_;
    std::lock_guard lock(socketMutex_);
    resolver_.async_resolve(host, "0", [self, port, receiveBufferSize, callback](const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results) {
        self->OnResolved(error, results, port, receiveBufferSize, callback);
    });
}

void NetClient::OnResolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results, int port,
                           int receiveBufferSize, ConnectDelegate callback) {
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
        socket_.emplace(NetIoService::Context());
        state_.store(State::Closed);  // a socket exists from here on, connected or not
        asio::error_code ec;
        if (port < 0 || port > 65535) {
            failure = "port " + std::to_string(port) + " is out of range";
        } else if (socket_->open(endpoint.protocol(), ec), ec) {
            failure = ec.message();
        } else if (socket_->set_option(asio::socket_base::receive_buffer_size(receiveBufferSize), ec), ec) {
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
    scheduler_->PostTask([callback, value] { callback(value); });
}

// ---- receive ---------------------------------------------------------------------------

void NetClient::StartReceive() {
    if (!HasSocket()) {
        Debug::LogError("[NetClient]Socket receive: the client has no socket.");
        RequireSocket("StartReceive");
    }
    if (receiving_) return;  // exactly one receive is outstanding
    std::string failure;
    {
        std::lock_guard lock(socketMutex_);
        if (state_.load() != State::Connected) {
            failure = state_.load() == State::Closed && !socket_->is_open() ? "the socket is closed." : "the socket is not connected.";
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
    scheduler_->PostTask([self, n, generation] {
        self->receiving_ = false;
        // SetReadLength dropped the buffer this receive wrote into, and its bytes with it.
        if (generation == self->readGeneration_) self->ProcessReadBuffer(static_cast<int>(n));
        if (self->IsConnected()) self->StartReceive();
    });
}

void NetClient::ProcessReadBuffer(int n) {
    if (!readBuffer_.Submit(n)) Debug::LogError("[NetClient]ProcessReadBuffer, NetClient receive buffer submit out of range.");
    for (;;) {
        const int payload = readBuffer_.Payload();
        if (payload < 4) return;
        const std::uint8_t* head = readBuffer_.Data() + readBuffer_.ReadPos();
        const std::uint32_t length = static_cast<std::uint32_t>(head[0]) | (static_cast<std::uint32_t>(head[1]) << 8) |
                                     (static_cast<std::uint32_t>(head[2]) << 16) | (static_cast<std::uint32_t>(head[3]) << 24);
        // The length comes from the peer: bound it before it can size anything.
        if (static_cast<std::int64_t>(length) > maxFrameLength) {
            Debug::LogError("[NetClient]ProcessReadBuffer, frame length " + std::to_string(length) + " exceeds the limit of " +
                            std::to_string(maxFrameLength) + " bytes, connection closed.");
            readBuffer_.Consume(payload);
            CloseSocket();
            NotifyDisconnect();
            return;
        }
        if (static_cast<std::int64_t>(payload) < static_cast<std::int64_t>(length) + 4) return;
        readQueue_.Enqueue(readBuffer_.Data(), readBuffer_.ReadPos() + 4, static_cast<int>(length));
        readBuffer_.Consume(static_cast<int>(length) + 4);
    }
}

void NetClient::InjectReceived(std::span<const std::uint8_t> bytes) {
    const int offset = readBuffer_.Prepare(static_cast<std::int64_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(readBuffer_.Data() + offset, bytes.data(), bytes.size());
    ProcessReadBuffer(static_cast<int>(bytes.size()));
}

void NetClient::ProcessFrame() {
    const int n = readQueue_.Count();
    if (n < 1) return;
    const int q = n / 5;
    const int budget = q < minReadMsgCountPerFrame ? std::min(minReadMsgCountPerFrame, n) : std::min(q, maxReadMsgCountPerFrame);
    for (int i = 0; i < budget && readQueue_.Count() > 0; ++i) {
        const int length = readQueue_.PeekLength();
        if (static_cast<int>(messageBuffer_.size()) < length) messageBuffer_ = std::vector<std::uint8_t>(length);
        readQueue_.Dequeue(messageBuffer_.data());
        if (ReceiveEvent.Empty()) continue;
        currentDeliveryId_ = nextDeliveryId++;
        try {
            ReceiveEvent.Invoke(messageBuffer_, length);
        } catch (const std::exception& error) {
            Debug::LogError("[NetClient]ProcessReadBuffer, Exception, " + Describe(error));
        }
        currentDeliveryId_ = 0;
    }
    if (n > 10 * maxReadMsgCountPerFrame && OnReadCountWarningEvent) {
        try {
            OnReadCountWarningEvent(readQueue_.Count());
        } catch (const std::exception& error) {
            Debug::LogError(error.what());
        }
    }
}

// ---- send ------------------------------------------------------------------------------

void NetClient::SendMsg(std::span<const std::uint8_t> message) {
    RequireSocket("SendMsg");
    if (!IsConnected()) {
        // A send on a closed client drops the message; the close itself is reported once per
        // connection, not again for each send.
        CloseSocket();
        NotifyDisconnect();
        return;
    }
    std::unique_ptr<NetSendPacketQueue> batch;
    if (writeQueue_.empty()) {
        batch = NetSendPacketQueue::Get();
    } else {
        batch = std::move(writeQueue_.back());
        writeQueue_.pop_back();
        if (batch->Count() >= sendMsgCountPerFrame) {
            writeQueue_.push_back(std::move(batch));
            batch = NetSendPacketQueue::Get();
            if (writeQueue_.size() >= 10 && OnWriteCountWarningEvent) {
                try {
                    OnWriteCountWarningEvent(WriteMessageCount());
                } catch (const std::exception& error) {
                    Debug::LogError(error.what());
                }
            }
        }
    }
    batch->Add(message);
    writeQueue_.push_back(std::move(batch));
    if (!writing_) Flush();
}

void NetClient::Flush() {
    flight_ = nullptr;
    if (writeQueue_.empty()) {
        writing_ = false;
        return;
    }
    auto flight = std::make_shared<InFlight>();
    flight->batch = std::move(writeQueue_.front());
    writeQueue_.pop_front();
    writing_ = true;
    inFlightUnsent_.store(flight->batch->Payload());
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
        inFlightUnsent_.store(0);
        NetSendPacketQueue::Free(std::move(flight->batch));
        CloseSocket();
        NotifyDisconnect();
    }
}

// Called with socketMutex_ held.
void NetClient::StartWrite(std::shared_ptr<InFlight> flight) {
    NetSendPacket& packet = flight->batch->Current();
    auto self = shared_from_this();
    flight->opOutstanding = true;
    socket_->async_write_some(
        asio::buffer(packet.Buffer() + packet.SendOffset, static_cast<std::size_t>(packet.Length() - packet.SendOffset)),
        [self, flight](const asio::error_code& error, std::size_t n) { self->OnWritten(error, n, flight); });
}

void NetClient::OnWritten(const asio::error_code& error, std::size_t n, std::shared_ptr<InFlight> flight) {
    std::unique_lock lock(socketMutex_);
    flight->opOutstanding = false;
    NetSendPacketQueue& batch = *flight->batch;
    if (!error) batch.Current().SendOffset += static_cast<int>(n);
    if (flight->stopRequested) {
        // Disconnect takes the rest of the batch over for its own flush.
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
    NetSendPacket& packet = batch.Current();
    if (packet.SendOffset >= packet.Length()) {
        batch.Advance();
        inFlightUnsent_.fetch_sub(1);
        if (batch.Payload() < 1) {
            lock.unlock();
            auto self = shared_from_this();
            scheduler_->PostTask([self, flight] {
                NetSendPacketQueue::Free(std::move(flight->batch));
                self->Flush();
            });
            return;
        }
    }
    StartWrite(flight);
}

int NetClient::WriteMessageCount() const {
    int count = 0;
    for (const auto& batch : writeQueue_) count += batch->Payload();
    return count;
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
    ReportUnsentMessages();
}

void NetClient::ReportUnsentMessages() {
    const int unsent = WriteMessageCount() + std::max(0, inFlightUnsent_.exchange(0));
    if (unsent < 1) return;
    Debug::LogWarning("[NetClient]" + std::to_string(unsent) + " queued message(s) were not sent before the connection closed.");
    while (!writeQueue_.empty()) {
        NetSendPacketQueue::Free(std::move(writeQueue_.front()));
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
    scheduler_->PostTask([self] {
        self->CloseSocket();
        self->NotifyDisconnect();
    });
}

// Stops the write completions of the batch in flight, so that its bytes and the flush that
// follows cannot interleave on the wire. Called with socketMutex_ held through `lock`.
void NetClient::StopWriting(std::unique_lock<std::mutex>& lock) {
    if (!flight_) return;
    flight_->stopRequested = true;
    if (!flight_->opOutstanding) return;
    asio::error_code ignored;
    socket_->cancel(ignored);
    auto flight = flight_;
    writeStopped_.wait_for(lock, std::chrono::seconds(5), [&flight] { return !flight->opOutstanding; });
}

void NetClient::Disconnect() {
    RequireSocket("Disconnect");
    if (!IsConnected()) return;
    std::string failure;
    {
        std::unique_lock lock(socketMutex_);
        StopWriting(lock);
        const std::shared_ptr<InFlight> stopped = flight_;  // its packets back the flush below
        // The rest of the batch in flight (from where its current packet stopped), then every
        // queued batch in order, in one blocking gather write.
        std::vector<asio::const_buffer> buffers;
        if (flight_ && !flight_->opOutstanding && flight_->batch) {
            NetSendPacketQueue& batch = *flight_->batch;
            while (batch.Payload() >= 1) {
                NetSendPacket& packet = batch.Current();
                batch.Advance();
                if (packet.SendOffset < packet.Length())
                    buffers.emplace_back(packet.Buffer() + packet.SendOffset, static_cast<std::size_t>(packet.Length() - packet.SendOffset));
            }
            inFlightUnsent_.store(0);
        }
        if (flight_ && !flight_->opOutstanding) {
            // Its completions have stopped for good: nothing is being written any more.
            flight_ = nullptr;
            writing_ = false;
        }
        for (auto& queued : writeQueue_) {
            while (queued->Payload() >= 1) {
                NetSendPacket& packet = queued->Current();
                queued->Advance();
                buffers.emplace_back(packet.Buffer(), static_cast<std::size_t>(packet.Length()));
            }
        }
        if (!buffers.empty()) GatherWrite(buffers, failure);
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
        NetSendPacketQueue::Free(std::move(writeQueue_.front()));
        writeQueue_.pop_front();
    }
    // Even when the flush or the shutdown failed the socket is closed: a partly written
    // queue leaves the stream cut mid-frame, and nothing more may go out behind it.
    if (!failure.empty()) Debug::LogError("[NetClient]Socket disconnect: " + failure);
    CloseSocket();
    NotifyDisconnect();
}

bool NetClient::GatherWrite(const std::vector<asio::const_buffer>& buffers, std::string& failure) {
    const int fd = socket_->native_handle();
    const int timeout = GetTimeout(SO_SNDTIMEO);
    std::vector<iovec> pieces;
    for (const auto& buffer : buffers)
        if (buffer.size() > 0) pieces.push_back(iovec{const_cast<void*>(buffer.data()), buffer.size()});
    std::size_t first = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    while (first < pieces.size()) {
        msghdr header{};
        header.msg_iov = pieces.data() + first;
        header.msg_iovlen = std::min<std::size_t>(pieces.size() - first, IOV_MAX);
        const ssize_t sent = ::sendmsg(fd, &header, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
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
            continue;
        }
        std::size_t left = static_cast<std::size_t>(sent);
        while (first < pieces.size() && left >= pieces[first].iov_len) left -= pieces[first++].iov_len;
        if (left > 0) {
            pieces[first].iov_base = static_cast<std::uint8_t*>(pieces[first].iov_base) + left;
            pieces[first].iov_len -= left;
        }
    }
    return true;
}

void NetClient::Clear() {
    DisconnectEvent.Clear();
    ReceiveEvent.Clear();
    OnWriteCountWarningEvent = nullptr;
    OnReadCountWarningEvent = nullptr;
    if (frameListener_) {
        auto handle = std::move(frameListener_);
        frameListener_ = nullptr;
        scheduler_->RemoveFrameListener(handle);
    }
}

// ---- options ---------------------------------------------------------------------------

void NetClient::SetReadLength(int length) {
    if (length < 1) throw Zemble::ArgumentOutOfRangeException("read length must be at least 1");
    readLength_ = length;
    readBuffer_ = NetByteBuffer(2 * length);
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

// ---- statistics ------------------------------------------------------------------------

void NetClient::PrintWriteQueueDebugLog() const {
    std::map<std::uint16_t, int> counts;
    int total = 0;
    for (const auto& batch : writeQueue_) {
        for (int i = 0; i < batch->Count(); ++i) {
            const NetSendPacket& packet = batch->At(i);
            ++counts[MessageId(packet.Buffer() + 4, packet.Length() - 4)];
            ++total;
        }
    }
    LogIdCounts("total write buffer:", total, counts);
}

void NetClient::PrintReadQueueDebugLog() const {
    std::map<std::uint16_t, int> counts;
    int total = 0;
    readQueue_.ForEach([&](const std::uint8_t* message, int length) {
        ++counts[MessageId(message, length)];
        ++total;
    });
    LogIdCounts("total read buffer:", total, counts);
}

} // namespace Vesk::Rendering::SRP::Modules
