#pragma once
// The framework TCP client's receive buffer: a growable byte array with a read and a write
// position; the unread bytes always lie in one piece and the positions return to 0 whenever
// everything has been read.
#include <cstdint>
#include <memory>

namespace Takrel {

class NetBuffer {
public:
    explicit NetBuffer(int capacity);

    // The position at which `length` bytes can be written, after making room if needed.
    int Prepare(std::int64_t length);
    // Moves the unread bytes to the start, growing the array when `capacity` bytes would not
    // fit from there.
    void Reserve(std::int64_t capacity);
    // False, with the write position clamped to the capacity, when this passes the end.
    bool Submit(int length);
    void Consume(int length);

    std::uint8_t* Buffer() { return data_.get(); }
    const std::uint8_t* Buffer() const { return data_.get(); }
    const std::shared_ptr<std::uint8_t[]>& Storage() const { return data_; }
    int Capacity() const { return capacity_; }
    int DataStart() const { return readPos_; }
    int WritePos() const { return writePos_; }
    int Payload() const { return writePos_ - readPos_; }

private:
    std::shared_ptr<std::uint8_t[]> data_;
    int capacity_ = 0;
    int readPos_ = 0;
    int writePos_ = 0;
};

} // namespace Takrel
