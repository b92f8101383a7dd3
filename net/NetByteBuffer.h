#pragma once
// A linear byte buffer with a read and a write position: the bytes held always lie in one
// piece from ReadPos to WritePos. Positions return to 0 whenever everything is consumed,
// and the array only grows (at least doubling), so a regularly drained buffer moves nothing.
#include <cstdint>
#include <memory>

namespace Vesk::Rendering::SRP::Modules {

class NetByteBuffer {
public:
    explicit NetByteBuffer(int capacity);

    // Makes sure n bytes fit behind WritePos and returns WritePos; may replace the array.
    int Prepare(std::int64_t n);
    // Moves the bytes held to the front, growing the array when `needed` bytes from index 0
    // would not fit.
    void Reserve(std::int64_t needed);
    // Declares n bytes written behind WritePos; false (and WritePos clamped to the end) when
    // they pass the end of the array.
    bool Submit(int n);
    // Declares n bytes taken from ReadPos on.
    void Consume(int n);

    int Payload() const { return writePos_ - readPos_; }
    int Capacity() const { return capacity_; }
    int ReadPos() const { return readPos_; }
    int WritePos() const { return writePos_; }
    std::uint8_t* Data() { return data_.get(); }
    const std::uint8_t* Data() const { return data_.get(); }
    // The array itself; an asynchronous receive keeps it alive while it writes into it.
    const std::shared_ptr<std::uint8_t[]>& Storage() const { return data_; }

private:
    std::shared_ptr<std::uint8_t[]> data_;
    int capacity_ = 0;
    int readPos_ = 0;
    int writePos_ = 0;
};

} // namespace Vesk::Rendering::SRP::Modules
