#pragma once
// The connection's receive buffer. It is the framework client's byte buffer (bytes held lie in
// one piece from ReadPos to WritePos; positions return to 0 whenever everything is consumed;
// the array only grows), under the names the connection code uses.
#include <cstdint>

#include "framework/core/NetBuffer.h"

namespace Vesk::Rendering::SRP::Modules {

class NetByteBuffer : public Takrel::NetBuffer {
public:
    using Takrel::NetBuffer::NetBuffer;

    int ReadPos() const { return DataStart(); }
    std::uint8_t* Data() { return Buffer(); }
    const std::uint8_t* Data() const { return Buffer(); }
};

} // namespace Vesk::Rendering::SRP::Modules
