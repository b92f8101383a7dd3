#pragma once
// Unsigned 64-bit integers for the scripts, whose numbers are doubles: a value travels as its
// 8 bytes, least significant first. Byte arguments shorter than 8 bytes raise ArgumentException.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class LuaUInt64 {
public:
    using Bytes = std::vector<uint8_t>;

    static Bytes Make(uint32_t high, uint32_t low);
    static int64_t RShift(int64_t value, int count); // arithmetic, count mod 64
    static int64_t LShift(int64_t value, int count); // count mod 64
    static int64_t DAnd(int64_t a, int64_t b);
    static Bytes FromString(const std::string& text); // unsigned decimal; 0 when it fails
    static Bytes And(std::span<const uint8_t> a, std::span<const uint8_t> b);
    static Bytes Or(std::span<const uint8_t> a, std::span<const uint8_t> b);
    static Bytes Xor(std::span<const uint8_t> a, std::span<const uint8_t> b);
    static Bytes FromDouble(double value); // negatives through a signed conversion
    static double ToDouble(std::span<const uint8_t> bytes);
    static std::string ToString(std::span<const uint8_t> bytes);
    static Bytes UInt64ToBytes(uint64_t value);
    static uint64_t BytesToUInt64(std::span<const uint8_t> bytes);
    // high and low each to 32 bits (negative numbers signed, others unsigned), high << 32 | low.
    static int64_t LongLongToLuaNumber(double high, double low);
};
