/*
 * Runs one TCP connection that carries length-prefixed messages. Socket operations complete on a
 * single I/O thread, which posts their results to the main thread, where messages are parsed, the
 * write queue is kept and the events are raised. Receiving circles from StartReceive through
 * OnReceived to ProcessReadBuffer and back; sending circles from Flush through OnWritten back to
 * Flush, with one message in flight at a time. Reads and writes are started under the core's lock.
 * The closing paths call CloseSocket before NotifyDisconnect, so a disconnect handler runs after
 * the close.
 */
#include "framework/core/NetClient.h"

#include <sys/socket.h>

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
        // Keeps run() from returning while no socket operation is pending.
        asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(context)};
        Service() {
            std::thread([this] {
                for (;;) {
                    try {
                        context.run();
                        return;
                    } catch (const std::exception& error) {
                        // An exception from a handler leaves run() without stopping the context,
                        // so the loop enters it again and later completions are still served.
                        Debug::LogError(std::string("[NetClient]I/O thread: ") + error.what());
                    }
                }
            }).detach();
        }
    };
    static Service* service = new Service();
    return service->context;
}

// Engine exceptions supply their own type name; for others typeid gives the implementation's name,
// which may be mangled.
std::string Describe(const std::exception& error) {
    if (auto* own = dynamic_cast<const Zemble::Exception*>(&error)) return std::string(own->TypeName()) + ": " + error.what();
    return std::string(typeid(error).name()) + ": " + error.what();
}

} // namespace

// Completions hand their results to the main thread through the Scheduler.
static void Post(std::function<void()> task) { Scheduler::PostTask(std::move(task)); }

// A client must be owned by a shared_ptr, because connecting, reading and writing call
// shared_from_this() to keep it alive until they complete.
std::shared_ptr<NetClient> NetClient::New() { return std::shared_ptr<NetClient>(new NetClient()); }

NetClient::NetClient() : core_(IoContext(), Post), messageBuffer_(16384) {}

NetClient::~NetClient() = default;

bool NetClient::HasSocket() const { return core_.HasSocket(); }

bool NetClient::IsConnected() const { return core_.IsConnected(); }

// ---- connect ---------------------------------------------------------------------------

void NetClient::Connect(const std::string& host, int port, ConnectDelegate completeDelegate) {
    // One connection per client; a Connect during the first one's look-up is refused too.
    TcpSocketCore::ConnectReport report;
    if (completeDelegate) report = [completeDelegate](bool connected) { completeDelegate(connected); };
    // A refused Connect calls the delegate with false before returning. The report holds its own
    // copy of the delegate, so it can still be called here after the move.
    if (!core_.Connect(host, port, 0, shared_from_this(), std::move(report)) && completeDelegate) completeDelegate(false);
}

// ---- receive ---------------------------------------------------------------------------

void NetClient::StartReceive() {
    if (!HasSocket()) {
        Debug::LogError("[NetClient]Socket receive: the client has no socket.");
        core_.RequireSocket("StartReceive");
    }
    if (receiving_) return;  // one read at a time
    std::string failure;
    {
        std::lock_guard lock(core_.Mutex());
        failure = core_.ReceiveRefusal();
        if (failure.empty()) {
            // Prepare may move the bytes or replace the array; that is possible here because
            // receiving_ is false, so no read is writing into it.
            const int offset = readBuffer_.Prepare(readLength_);
            // The handler holds the array itself, so the pending read keeps a valid target even
            // when SetReadLength swaps the buffer.
            auto storage = readBuffer_.Storage();
            const std::uint64_t generation = readGeneration_;
            auto self = shared_from_this();
            receiving_ = true;
            core_.Socket().async_read_some(asio::buffer(storage.get() + offset, static_cast<std::size_t>(readLength_)),
                                           [self, storage, generation](const asio::error_code& error, std::size_t n) {
                                               self->OnReceived(error, n, generation);
                                           });
        }
    }
    // Handled after the lock is released, so the disconnect handlers do not run under it.
    if (!failure.empty()) {
        Debug::LogError("[NetClient]Socket receive: " + failure);
        CloseSocket();
        NotifyDisconnect();  // a receive asked of a closed client: the close is reported once
    }
}

// Runs on the I/O thread and leaves the buffer alone. The posted task counts the bytes, parses
// them and only then starts the next read, so Prepare cannot move bytes that are not yet counted.
void NetClient::OnReceived(const asio::error_code& error, std::size_t n, std::uint64_t generation) {
    switch (core_.ReadCompleted(error, n)) {
        case TcpSocketCore::ReadEnd::Stale:
            return;
        case TcpSocketCore::ReadEnd::Closed:
            PostCloseAndNotify();
            return;
        case TcpSocketCore::ReadEnd::Data:
            break;
    }
    auto self = shared_from_this();
    Post([self, n, generation] {
        self->receiving_ = false;
        // A result from before a SetReadLength is ignored: its bytes lie in the old array, and n
        // says nothing about the new one.
        if (generation == self->readGeneration_) self->ProcessReadBuffer(static_cast<int>(n));
        // A receive handler may have closed the connection meanwhile.
        if (self->IsConnected()) self->StartReceive();
    });
}

// Takes out each complete message and leaves a partial one for the next read. The length head is 4
// bytes: of 15 unread bytes, a message with a 6-byte body uses 10, and the other 5, a head and the
// first byte of a longer body, stay.
void NetClient::ProcessReadBuffer(int n) {
    if (!readBuffer_.Submit(n)) Debug::LogError("[NetClient]ProcessReadBuffer, NetClient receive buffer submit out of range.");
    for (;;) {
        const int unread = readBuffer_.Payload();
        const std::uint8_t* head = readBuffer_.Buffer() + readBuffer_.DataStart();
        std::uint32_t length = 0;
        const auto frame = TcpSocketCore::ReadFrameHead(head, unread, maxFrameLength, length);
        if (frame == TcpSocketCore::FrameHead::Incomplete) return;
        if (frame == TcpSocketCore::FrameHead::TooLong) {
            // Without a usable length the start of the next message is unknown, so the unread
            // bytes are dropped and the connection ends.
            readBuffer_.Consume(unread);
            CloseSocket();
            NotifyDisconnect();
            return;
        }
        const int size = static_cast<int>(length);
        // This buffer only grows and is reused for the next message, so a handler must go by the
        // size it is given, not by the vector's size, and copy what it wants to keep.
        if (static_cast<int>(messageBuffer_.size()) < size) messageBuffer_ = std::vector<std::uint8_t>(size);
        if (size > 0) std::memcpy(messageBuffer_.data(), head + 4, size);
        // Consumed before the event is raised, so a handler that throws does not get the same
        // message again; the loop goes on with the next one.
        readBuffer_.Consume(size + 4);
        try {
            ReceiveEvent.Invoke(messageBuffer_, size);
        } catch (const std::exception& error) {
            Debug::LogError("[NetClient]ProcessReadBuffer, Exception, " + Describe(error));
        }
    }
}

// Feeds bytes in as if they had come from the socket; an empty span just parses what is already
// buffered.
void NetClient::InjectReceived(std::span<const std::uint8_t> bytes) {
    const int offset = readBuffer_.Prepare(static_cast<std::int64_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(readBuffer_.Buffer() + offset, bytes.data(), bytes.size());
    ProcessReadBuffer(static_cast<int>(bytes.size()));
}

// ---- send ------------------------------------------------------------------------------

void NetClient::SendMsg(std::span<const std::uint8_t> data, SendDelegate sendDelegate) {
    core_.RequireSocket("SendMsg");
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
    // While a write is under way, its completion calls Flush and picks this message up; starting
    // it here would put two writes on the socket at once.
    if (!writing_) Flush();
}

// Starts the oldest queued message or, when there is none, marks the writer idle so that the next
// SendMsg starts it again.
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
    // Set before the write starts, because OnWritten may clear it on the I/O thread as soon as the
    // lock is released.
    inFlight_.store(true);
    bool started = false;
    {
        std::lock_guard lock(core_.Mutex());
        if (core_.IsConnected()) {
            flight_ = flight;
            StartWrite(flight);
            started = true;
        }
    }
    if (!started) {
        Debug::LogError("[NetClient]Socket send error: the socket is not connected.");
        writing_ = false;
        // Cleared before CloseSocket, so that the unsent count covers only the messages still
        // queued; this one has its own error line.
        inFlight_.store(false);
        WriteMessage::Free(std::move(flight->message));
        CloseSocket();
        NotifyDisconnect();
    }
}

// Called with the core's lock held.
void NetClient::StartWrite(std::shared_ptr<InFlight> flight) {
    // Offers the part from ByteSended on: after 60 of 100 bytes, the next call offers the last 40.
    WriteMessage& message = *flight->message;
    auto self = shared_from_this();
    // Disconnect takes over the rest of a message only when this flag is clear.
    flight->opOutstanding = true;
    core_.Socket().async_write_some(
        asio::buffer(message.Buffer() + message.ByteSended, static_cast<std::size_t>(message.BufferLength() - message.ByteSended)),
        [self, flight](const asio::error_code& error, std::size_t n) { self->OnWritten(error, n, flight); });
}

void NetClient::OnWritten(const asio::error_code& error, std::size_t n, std::shared_ptr<InFlight> flight) {
    std::unique_lock lock(core_.Mutex());
    WriteMessage& message = *flight->message;
    // Counted before the stop check, so that Disconnect resumes behind the bytes already written
    // and does not repeat them.
    if (!error) message.ByteSended += static_cast<int>(n);
    // Disconnect takes the rest of the message over for its own flush.
    if (core_.WriteStopped(*flight, lock)) return;
    if (core_.IsClosed() || error == asio::error::operation_aborted) return;
    if (error) {
        lock.unlock();
        Debug::LogError("[NetClient]SendCallback, Socket send: " + error.message());
        PostCloseAndNotify();
        return;
    }
    // One write may take only part of the message; the rest must go out before another message
    // starts.
    if (message.ByteSended < message.BufferLength()) {
        StartWrite(flight);
        return;
    }
    inFlight_.store(false);
    lock.unlock();
    auto self = shared_from_this();
    Post([self, flight] {
        // Copied out first, because the message is given back before the delegate runs.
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
    core_.Close();
    ReportUnsent();
}

void NetClient::ReportUnsent() {
    // The exchange reads and clears the flag in one step, so the message in flight is counted at
    // most once. Two queued and one in flight give 3; a second close finds 0 and logs nothing.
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
    if (core_.FirstDisconnect()) DisconnectEvent.Invoke();
}

// Lets the I/O thread ask for a close while the write queue and the events stay on the main
// thread.
void NetClient::PostCloseAndNotify() {
    auto self = shared_from_this();
    Post([self] {
        self->CloseSocket();
        self->NotifyDisconnect();
    });
}

// Passes the unsent messages to a final flush before closing, where CloseSocket alone would drop
// them. On a connection already closed it does nothing, not even raise the event.
void NetClient::Disconnect() {
    core_.RequireSocket("Disconnect");
    if (!IsConnected()) return;
    std::string failure;
    {
        std::unique_lock lock(core_.Mutex());
        // The message in flight is stopped and finished first, so that its bytes and the
        // flush cannot interleave on the wire.
        const std::shared_ptr<InFlight> stopped = flight_;
        core_.StopWrites(stopped, lock);
        std::vector<asio::const_buffer> buffers;
        // With a write still outstanding the message is left alone and inFlight_ stays set, so
        // CloseSocket can count it as unsent.
        if (stopped && !stopped->opOutstanding && stopped->message) {
            const WriteMessage& message = *stopped->message;
            if (message.ByteSended < message.BufferLength())
                buffers.emplace_back(message.Buffer() + message.ByteSended, static_cast<std::size_t>(message.BufferLength() - message.ByteSended));
            inFlight_.store(false);
            flight_ = nullptr;
            writing_ = false;
        }
        // The queue follows the rest of the stopped message, which keeps the sending order. The
        // buffers only point into the messages, so these are freed after the flush.
        for (const auto& message : writeQueue_) buffers.emplace_back(message->Buffer(), static_cast<std::size_t>(message->BufferLength()));
        failure = core_.FlushAndShutdown(buffers);
    }
    // Emptied before CloseSocket, which would otherwise report these messages as unsent.
    while (!writeQueue_.empty()) {
        WriteMessage::Free(std::move(writeQueue_.front()));
        writeQueue_.pop_front();
    }
    // A failed flush leaves the stream cut mid-message: the socket is closed all the same.
    if (!failure.empty()) Debug::LogError("[NetClient]Socket disconnect: " + failure);
    CloseSocket();
    NotifyDisconnect();
}

// Removes the event handlers; the connection and the queued messages stay as they are.
void NetClient::Clear() {
    DisconnectEvent.Clear();
    ReceiveEvent.Clear();
}

// ---- options ---------------------------------------------------------------------------

void NetClient::SetReadLength(int length) {
    // The receive buffer holds twice the length, and its size is an int.
    if (length < 1 || length > MaxReadLength)
        throw Zemble::ArgumentOutOfRangeException("SetReadLength: the read length " + std::to_string(length) + " is outside 1.." +
                                                  std::to_string(MaxReadLength));
    // The buffer first: when it cannot be made, the client keeps its length and buffer.
    NetBuffer buffer(2 * length);
    readBuffer_ = std::move(buffer);
    readLength_ = length;
    // Marks a read that is still pending as belonging to the old buffer.
    ++readGeneration_;
}

std::array<std::uint8_t, 12> NetClient::KeepAliveBlock(std::uint32_t onOff, std::uint32_t time, std::uint32_t interval) {
    return Takrel::SocketOptions::KeepAliveBlock(onOff, time, interval);
}

void NetClient::SetKeepAlive(std::uint32_t onOff, std::uint32_t keepAliveTime, std::uint32_t keepAliveInterval) {
    core_.SetKeepAlive(onOff, keepAliveTime, keepAliveInterval);
}

// The socket check comes before the lock is taken, and the option is read while it is held;
// SendTimeout works the same way with SO_SNDTIMEO.
int NetClient::ReceiveTimeout() const {
    core_.RequireSocket("ReceiveTimeout");
    std::lock_guard lock(core_.Mutex());
    return core_.GetTimeout(SO_RCVTIMEO);
}

void NetClient::SetReceiveTimeout(int milliseconds) {
    core_.RequireSocket("ReceiveTimeout");
    core_.SetTimeout(SO_RCVTIMEO, milliseconds);
}

int NetClient::SendTimeout() const {
    core_.RequireSocket("SendTimeout");
    std::lock_guard lock(core_.Mutex());
    return core_.GetTimeout(SO_SNDTIMEO);
}

void NetClient::SetSendTimeout(int milliseconds) {
    core_.RequireSocket("SendTimeout");
    core_.SetTimeout(SO_SNDTIMEO, milliseconds);
}

} // namespace Takrel
