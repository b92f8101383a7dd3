/*
 * Carries unsigned 64-bit values as eight bytes, lowest byte first, because a double holds
 * integers exactly only up to 2^53. The byte operations decode with BytesToUInt64, compute, and
 * encode with UInt64ToBytes; the shifts and DAnd work on signed integers directly.
 */
#include "boot/LuaUInt64.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/base/Errors.h"

namespace {
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// Saturating conversions: out-of-range doubles have no defined C++ conversion.
int64_t ToSigned(double v) {
    if (std::isnan(v)) return 0;
    // Compared with 2^63 itself, since INT64_MAX has no exact double.
    if (v >= kTwo63) return INT64_MAX;
    if (v < -kTwo63) return INT64_MIN;
    return static_cast<int64_t>(v);
}
uint64_t ToUnsigned(double v) {
    if (std::isnan(v) || v <= 0) return 0;
    if (v >= kTwo64) return UINT64_MAX;
    return static_cast<uint64_t>(v);
}
// Negative values keep their two's-complement bits, so -1 gives 0xFFFFFFFF; values below -2^31 or
// above the 32-bit maximum are clamped, and NaN gives 0.
uint32_t To32(double v) {
    return v < 0 ? static_cast<uint32_t>(static_cast<int32_t>(std::max(v, -2147483648.0)))
                 : static_cast<uint32_t>(std::min(ToUnsigned(v), uint64_t{UINT32_MAX}));
}
} // namespace

uint64_t LuaUInt64::BytesToUInt64(std::span<const uint8_t> bytes) {
    if (bytes.size() < 8) throw Zemble::ArgumentException("a 64-bit value needs 8 bytes");
    uint64_t v = 0;
    // Starts at the highest byte: 01 02 followed by six zeros gives 0x0201, or 513. Bytes after
    // the eighth are ignored.
    for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[static_cast<size_t>(i)];
    return v;
}

LuaUInt64::Bytes LuaUInt64::UInt64ToBytes(uint64_t value) {
    Bytes bytes(8);
    for (size_t i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

LuaUInt64::Bytes LuaUInt64::Make(uint32_t high, uint32_t low) { return UInt64ToBytes((uint64_t{high} << 32) | low); }

int64_t LuaUInt64::RShift(int64_t value, int count) {
    // Brings the count into 0 to 63, as a shift by 64 or a negative count is undefined in C++: 65
    // becomes 1, -1 becomes 63.
    int n = ((count % 64) + 64) % 64;
    return value >> n;
}

int64_t LuaUInt64::LShift(int64_t value, int count) {
    int n = ((count % 64) + 64) % 64;
    // Shifted as unsigned, so bits pushed past the top are simply dropped.
    return static_cast<int64_t>(static_cast<uint64_t>(value) << n);
}

int64_t LuaUInt64::DAnd(int64_t a, int64_t b) { return a & b; }

LuaUInt64::Bytes LuaUInt64::FromString(const std::string& text) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a decimal number in range; "12x", "-1" and overflowing digits all
    // give 0.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) value = 0;
    return UInt64ToBytes(value);
}

LuaUInt64::Bytes LuaUInt64::And(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return UInt64ToBytes(BytesToUInt64(a) & BytesToUInt64(b));
}
LuaUInt64::Bytes LuaUInt64::Or(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return UInt64ToBytes(BytesToUInt64(a) | BytesToUInt64(b));
}
LuaUInt64::Bytes LuaUInt64::Xor(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return UInt64ToBytes(BytesToUInt64(a) ^ BytesToUInt64(b));
}

LuaUInt64::Bytes LuaUInt64::FromDouble(double value) {
    // Negative input keeps its signed bit pattern: -1.0 becomes eight 0xFF bytes.
    return UInt64ToBytes(value < 0 ? static_cast<uint64_t>(ToSigned(value)) : ToUnsigned(value));
}

double LuaUInt64::ToDouble(std::span<const uint8_t> bytes) { return static_cast<double>(BytesToUInt64(bytes)); }

std::string LuaUInt64::ToString(std::span<const uint8_t> bytes) { return std::to_string(BytesToUInt64(bytes)); }

int64_t LuaUInt64::LongLongToLuaNumber(double high, double low) {
    // High 1 and low 2 give 4294967298; -1 for both gives -1.
    return static_cast<int64_t>((uint64_t{To32(high)} << 32) | To32(low));
}
