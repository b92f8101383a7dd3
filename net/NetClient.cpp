/*
 * Runs one game connection, turning received bytes into framed messages for listeners and sending
 * outgoing messages in batches. Receiving is a loop from StartReceive through OnReceived to
 * ProcessReadBuffer and back, while ProcessFrame hands out the queued messages at a limited rate.
 * Sending chains SendMsg, Flush, StartWrite and OnWritten, with one batch in flight at a time.
 * Completions arrive on the I/O thread and post their follow-up to the main thread, which owns the
 * queues and flags. The core's lock guards the socket and is released before closing or raising
 * events.
 */
#include "net/NetClient.h"

#include <sys/socket.h>

#include <algorithm>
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

// Starts at 1 because 0 means that no delivery is running.
std::uint64_t nextDeliveryId = 1;

std::string Describe(const std::exception& error) {
    if (auto* own = dynamic_cast<const Zemble::Exception*>(&error)) return std::string(own->TypeName()) + ": " + error.what();
    return std::string(typeid(error).name()) + ": " + error.what();
}

// Reads the id low byte first, so bytes 0x34 0x12 give 0x1234. A one-byte message yields that byte
// and an empty one yields 0, without reading past the end.
std::uint16_t MessageId(const std::uint8_t* message, int length) {
    std::uint16_t id = 0;
    if (length > 0) id = message[0];
    if (length > 1) id = static_cast<std::uint16_t>(id | (message[1] << 8));
    return id;
}

void LogIdCounts(const char* title, int total, const std::map<std::uint16_t, int>& counts) {
    std::vector<std::pair<std::uint16_t, int>> pairs(counts.begin(), counts.end());
    // The pairs come out of the map in id order and the sort is stable, so ids with equal counts
    // stay in ascending order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string line = std::string(title) + std::to_string(total) + "\t";
    for (const auto& [id, count] : pairs) line += "[" + std::to_string(id) + "] " + std::to_string(count) + "\t";
    Debug::LogError(line);
}

} // namespace

std::shared_ptr<NetClient> NetClient::New() {
    std::shared_ptr<NetClient> client(new NetClient());
    // The listener is added here and not in the constructor, because it captures the shared
    // pointer that owns the client. That capture forms the reference which Clear has to break.
    client->frameListener_ = client->scheduler_->AddFrameListener([client] { client->ProcessFrame(); });
    return client;
}

// The core's callback uses scheduler_, which is declared before core_ and is therefore set first;
// keep that order.
NetClient::NetClient()
    : scheduler_(&NetTaskScheduler::Current()),
      core_(NetIoService::Context(), [this](std::function<void()> task) { scheduler_->PostTask(std::move(task)); }),
      messageBuffer_(DefaultMessageBufferLength) {}

NetClient::~NetClient() = default;

bool NetClient::HasSocket() const { return core_.HasSocket(); }

bool NetClient::IsConnected() const { return core_.IsConnected(); }

// ---- connect ---------------------------------------------------------------------------

void NetClient::Connect(const std::string& host, int port, ConnectDelegate callback) {
    // One connection per client; a second Connect while the first look-up runs is refused too.
    Takrel::TcpSocketCore::ConnectReport report;
    // The callback is copied into the report because the refusal path below still needs it, to
    // answer false directly from within Connect.
    if (callback) report = [callback](bool connected) { callback(connected); };
    // The socket's receive buffer is sized to the read length before the connect.
    if (!core_.Connect(host, port, readLength_, shared_from_this(), std::move(report)) && callback) callback(false);
}

// ---- receive ---------------------------------------------------------------------------

void NetClient::StartReceive() {
    if (!HasSocket()) {
        Debug::LogError("[NetClient]Socket receive: the client has no socket.");
        core_.RequireSocket("StartReceive");
    }
    if (receiving_) return;  // exactly one receive is outstanding
    // The reason is carried out of the locked block so that the close and the disconnect event run
    // without the core's lock.
    std::string failure;
    {
        std::lock_guard lock(core_.Mutex());
        failure = core_.ReceiveRefusal();
        if (failure.empty()) {
            const int offset = readBuffer_.Prepare(readLength_);
            // The completion holds its own reference to the array, so the memory being written
            // stays valid even if the client replaces its buffer meanwhile.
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
    if (!failure.empty()) {
        Debug::LogError("[NetClient]Socket receive: " + failure);
        CloseSocket();
        NotifyDisconnect();  // a receive asked of a closed client: the close is reported once
    }
}

// Runs on the I/O thread and touches no main-thread state itself; both the data and the close are
// handled in posted tasks.
void NetClient::OnReceived(const asio::error_code& error, std::size_t n, std::uint64_t generation) {
    switch (core_.ReadCompleted(error, n)) {
        case Takrel::TcpSocketCore::ReadEnd::Stale:
            return;
        case Takrel::TcpSocketCore::ReadEnd::Closed:
            PostCloseAndNotify();
            return;
        case Takrel::TcpSocketCore::ReadEnd::Data:
            break;
    }
    auto self = shared_from_this();
    scheduler_->PostTask([self, n, generation] {
        // Must be cleared before StartReceive below, which returns at once while the flag is set
        // and would end the receive loop.
        self->receiving_ = false;
        // SetReadLength dropped the buffer this receive wrote into, and its bytes with it.
        if (generation == self->readGeneration_) self->ProcessReadBuffer(static_cast<int>(n));
        // Checked after the bytes are processed, since an overlong frame may just have closed the
        // connection.
        if (self->IsConnected()) self->StartReceive();
    });
}

// Commits n bytes that already lie at the write position, then cuts off frames until the rest is
// incomplete. A partial frame stays in the buffer and is completed by a later receive.
void NetClient::ProcessReadBuffer(int n) {
    if (!readBuffer_.Submit(n)) Debug::LogError("[NetClient]ProcessReadBuffer, NetClient receive buffer submit out of range.");
    for (;;) {
        const int payload = readBuffer_.Payload();
        std::uint32_t length = 0;
        const auto frame = Takrel::TcpSocketCore::ReadFrameHead(readBuffer_.Data() + readBuffer_.ReadPos(), payload, maxFrameLength, length);
        if (frame == Takrel::TcpSocketCore::FrameHead::Incomplete) return;
        if (frame == Takrel::TcpSocketCore::FrameHead::TooLong) {
            // The frame boundary is lost once a length is refused, so everything held is dropped
            // along with the connection.
            readBuffer_.Consume(payload);
            CloseSocket();
            NotifyDisconnect();
            return;
        }
        // For a message length of 10 this queues the 10 bytes behind the head and then consumes
        // 14. Queueing comes first because Consume may reset the read position to 0.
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
    // Delivers a fifth of the backlog, kept between the minimum and the maximum. With the defaults
    // 10 and 200, 4 waiting messages give 4, 30 give 10, 500 give 100 and 2000 give 200.
    const int budget = q < minReadMsgCountPerFrame ? std::min(minReadMsgCountPerFrame, n) : std::min(q, maxReadMsgCountPerFrame);
    for (int i = 0; i < budget && readQueue_.Count() > 0; ++i) {
        const int length = readQueue_.PeekLength();
        // The buffer is only replaced by a larger one, so listeners must go by the length and not
        // by the vector's size.
        if (static_cast<int>(messageBuffer_.size()) < length) messageBuffer_ = std::vector<std::uint8_t>(length);
        readQueue_.Dequeue(messageBuffer_.data());
        // Without a listener the message has already left the queue and is dropped; it is not kept
        // for one added later.
        if (ReceiveEvent.Empty()) continue;
        currentDeliveryId_ = nextDeliveryId++;
        // Caught per message, so a listener that throws does not hold up the remaining messages of
        // this frame.
        try {
            ReceiveEvent.Invoke(messageBuffer_, length);
        } catch (const std::exception& error) {
            Debug::LogError("[NetClient]ProcessReadBuffer, Exception, " + Describe(error));
        }
        currentDeliveryId_ = 0;
    }
    // Scripts set the maximum to any int: the product is taken in 64 bits.
    if (n > 10 * static_cast<std::int64_t>(maxReadMsgCountPerFrame) && OnReadCountWarningEvent) {
        try {
            // The threshold is tested on the count from the start of the frame, but the listener
            // gets what is left. With a maximum of 200, 2001 waiting messages raise the warning,
            // and it reports 1801 if nothing was added meanwhile.
            OnReadCountWarningEvent(readQueue_.Count());
        } catch (const std::exception& error) {
            Debug::LogError(error.what());
        }
    }
}

// ---- send ------------------------------------------------------------------------------

void NetClient::SendMsg(std::span<const std::uint8_t> message) {
    core_.RequireSocket("SendMsg");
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
        // New messages join the last queued batch until it is full; with the default of 5, the
        // sixth message opens another batch.
        if (batch->Count() >= sendMsgCountPerFrame) {
            writeQueue_.push_back(std::move(batch));
            batch = NetSendPacketQueue::Get();
            // Tested only when a batch has just filled up, so the warning comes once per new batch
            // and not per message. Its count leaves out the message being sent and the batch in
            // flight.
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
    // While a batch is in flight the message just waits; the task posted at the end of that batch
    // calls Flush again.
    if (!writing_) Flush();
}

// Takes the oldest batch off the queue and starts writing it, or marks the client idle when none
// is left. Runs on the main thread, from SendMsg or from the task that ends the previous batch.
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
    // Set before the write starts, because OnWritten may lower it from the I/O thread straight
    // away.
    inFlightUnsent_.store(flight->batch->Payload());
    bool started = false;
    {
        std::lock_guard lock(core_.Mutex());
        if (core_.IsConnected()) {
            flight_ = flight;
            StartWrite(flight);
            started = true;
        }
    }
    // Handled after the lock is released. The batch is freed and its count zeroed here, so the
    // unsent report covers only the batches still queued.
    if (!started) {
        Debug::LogError("[NetClient]Socket send error: the socket is not connected.");
        writing_ = false;
        inFlightUnsent_.store(0);
        NetSendPacketQueue::Free(std::move(flight->batch));
        CloseSocket();
        NotifyDisconnect();
    }
}

// Called with the core's lock held.
void NetClient::StartWrite(std::shared_ptr<InFlight> flight) {
    NetSendPacket& packet = flight->batch->Current();
    auto self = shared_from_this();
    // Tells Disconnect that the socket may still be using this packet; it takes the batch over
    // only once this is false.
    flight->opOutstanding = true;
    // Asks for whatever is left of the current packet: with a length of 100 and 60 bytes sent, the
    // last 40. The handler's copy of flight keeps the packet memory alive until completion.
    core_.Socket().async_write_some(
        asio::buffer(packet.Buffer() + packet.SendOffset, static_cast<std::size_t>(packet.Length() - packet.SendOffset)),
        [self, flight](const asio::error_code& error, std::size_t n) { self->OnWritten(error, n, flight); });
}

void NetClient::OnWritten(const asio::error_code& error, std::size_t n, std::shared_ptr<InFlight> flight) {
    std::unique_lock lock(core_.Mutex());
    NetSendPacketQueue& batch = *flight->batch;
    // Recorded before any early return, so that a Disconnect taking over continues at the exact
    // byte where this write stopped.
    if (!error) batch.Current().SendOffset += static_cast<int>(n);
    // Disconnect takes the rest of the batch over for its own flush.
    if (core_.WriteStopped(*flight, lock)) return;
    // Nothing is reported here, as the side that closed the socket takes care of that.
    if (core_.IsClosed() || error == asio::error::operation_aborted) return;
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
            // Freeing the batch and choosing the next one touch main-thread state, so both are
            // posted. writing_ stays true until then, which keeps SendMsg from starting a second
            // write.
            scheduler_->PostTask([self, flight] {
                NetSendPacketQueue::Free(std::move(flight->batch));
                self->Flush();
            });
            return;
        }
    }
    // Continues with the rest of a partly sent packet or with the next one in the batch, still
    // under the lock that StartWrite requires.
    StartWrite(flight);
}

// Counts only queued batches; the one in flight has left the queue and is tracked by
// inFlightUnsent_.
int NetClient::WriteMessageCount() const {
    int count = 0;
    for (const auto& batch : writeQueue_) count += batch->Payload();
    return count;
}

// ---- close -----------------------------------------------------------------------------

void NetClient::CloseSocket() {
    core_.Close();
    ReportUnsentMessages();
}

void NetClient::ReportUnsentMessages() {
    // The exchange takes the in-flight count and zeroes it in one step, so a repeated close does
    // not report the same messages twice.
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
    if (core_.FirstDisconnect()) DisconnectEvent.Invoke();
}

void NetClient::PostCloseAndNotify() {
    auto self = shared_from_this();
    // The task holds a shared pointer, so the client outlives the wait for the main thread.
    scheduler_->PostTask([self] {
        self->CloseSocket();
        self->NotifyDisconnect();
    });
}

void NetClient::Disconnect() {
    core_.RequireSocket("Disconnect");
    if (!IsConnected()) return;
    std::string failure;
    {
        std::unique_lock lock(core_.Mutex());
        // The batch in flight is stopped first, so that its bytes and the flush cannot
        // interleave on the wire; its packets back the flush below.
        const std::shared_ptr<InFlight> stopped = flight_;
        core_.StopWrites(stopped, lock);
        // The rest of the batch in flight (from where its current packet stopped), then every
        // queued batch in order, in one blocking gather write.
        std::vector<asio::const_buffer> buffers;
        // Taken over only when no write is outstanding, since otherwise the I/O side could still
        // be sending from the same packet.
        if (stopped && !stopped->opOutstanding && stopped->batch) {
            NetSendPacketQueue& batch = *stopped->batch;
            while (batch.Payload() >= 1) {
                NetSendPacket& packet = batch.Current();
                batch.Advance();
                // A packet that was fully sent but not yet advanced past is left out, so its bytes
                // do not go out twice.
                if (packet.SendOffset < packet.Length())
                    buffers.emplace_back(packet.Buffer() + packet.SendOffset, static_cast<std::size_t>(packet.Length() - packet.SendOffset));
            }
            inFlightUnsent_.store(0);
        }
        if (stopped && !stopped->opOutstanding) {
            // Its completions have stopped for good: nothing is being written any more.
            flight_ = nullptr;
            writing_ = false;
        }
        for (auto& queued : writeQueue_) {
            while (queued->Payload() >= 1) {
                NetSendPacket& packet = queued->Current();
                queued->Advance();
                // Queued batches were never started, so their packets are sent whole from the
                // first byte.
                buffers.emplace_back(packet.Buffer(), static_cast<std::size_t>(packet.Length()));
            }
        }
        failure = core_.FlushAndShutdown(buffers);
    }
    // The buffers above point into these packets, so they are freed only after the flush. The
    // queue must be empty before CloseSocket, which would otherwise report its messages as unsent.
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

// Detaches the listeners and the frame step but leaves the socket and both queues as they are;
// closing is up to Disconnect.
void NetClient::Clear() {
    DisconnectEvent.Clear();
    ReceiveEvent.Clear();
    OnWriteCountWarningEvent = nullptr;
    OnReadCountWarningEvent = nullptr;
    if (frameListener_) {
        // The member is emptied before the call because dropping the listener may release the last
        // reference to the client.
        auto handle = std::move(frameListener_);
        frameListener_ = nullptr;
        scheduler_->RemoveFrameListener(handle);
    }
}

// ---- options ---------------------------------------------------------------------------

void NetClient::SetReadLength(int length) {
    // The receive buffer holds twice the length, and its size is an int.
    if (length < 1 || length > MaxReadLength)
        throw Zemble::ArgumentOutOfRangeException("SetReadLength: the read length " + std::to_string(length) + " is outside 1.." +
                                                  std::to_string(MaxReadLength));
    // The buffer first: when it cannot be made, the client keeps its length and buffer.
    NetByteBuffer buffer(2 * length);
    // Bytes held so far, including a partial frame, go with the old buffer.
    readBuffer_ = std::move(buffer);
    readLength_ = length;
    // A receive still outstanding carries the old number, so its completion skips bytes that were
    // never written to the new buffer.
    ++readGeneration_;
}

std::array<std::uint8_t, 12> NetClient::KeepAliveBlock(std::uint32_t onOff, std::uint32_t time, std::uint32_t interval) {
    return Takrel::SocketOptions::KeepAliveBlock(onOff, time, interval);
}

void NetClient::SetKeepAlive(std::uint32_t onOff, std::uint32_t keepAliveTime, std::uint32_t keepAliveInterval) {
    core_.SetKeepAlive(onOff, keepAliveTime, keepAliveInterval);
}

int NetClient::ReceiveTimeout() const {
    core_.RequireSocket("ReceiveTimeout");
    // The I/O thread shares the socket, so the option is read under the core's lock.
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

// ---- statistics ------------------------------------------------------------------------

void NetClient::PrintWriteQueueDebugLog() const {
    std::map<std::uint16_t, int> counts;
    int total = 0;
    for (const auto& batch : writeQueue_) {
        for (int i = 0; i < batch->Count(); ++i) {
            const NetSendPacket& packet = batch->At(i);
            // Outgoing packets carry the 4-byte length head, so the id starts at offset 4.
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
        // Queued incoming messages were stored without their head, so here the id is at offset 0.
        ++counts[MessageId(message, length)];
        ++total;
    });
    LogIdCounts("total read buffer:", total, counts);
}

} // namespace Vesk::Rendering::SRP::Modules
