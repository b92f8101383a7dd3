#pragma once
// Large numeric arrays of data assets (terrain heights, instance lists) are stored as base64
// text of their elements in little-endian order. Decoding checks the text and the length: a
// bad character, bad padding or a byte count that is no whole number of elements gives
// nothing, never a partial array.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zemble {

class PackedArray {
public:
    static std::string EncodeBase64(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

    // Elements of T (ints and floats of 2, 4 or 8 bytes, or records of them).
    template <class T>
    static std::string Encode(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::vector<uint8_t> bytes(values.size_bytes());
        if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
        ToLittleEndian(bytes, WordSize<T>());
        return EncodeBase64(bytes);
    }
    template <class T>
    static std::optional<std::vector<T>> Decode(std::string_view text) {
        static_assert(std::is_trivially_copyable_v<T>);
        auto bytes = DecodeBase64(text);
        if (!bytes || bytes->size() % sizeof(T) != 0) return std::nullopt;
        ToLittleEndian(*bytes, WordSize<T>());
        std::vector<T> values(bytes->size() / sizeof(T));
        if (!values.empty()) std::memcpy(values.data(), bytes->data(), bytes->size());
        return values;
    }

private:
    // The word every element is made of (records are taken as 4-byte words).
    template <class T>
    static constexpr size_t WordSize() {
        if constexpr (std::is_arithmetic_v<T>) return sizeof(T);
        return 4;
    }
    // Little-endian hosts keep the bytes; big-endian ones reverse each word.
    static void ToLittleEndian(std::vector<uint8_t>& bytes, size_t wordSize);
};

} // namespace Zemble
