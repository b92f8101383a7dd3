#pragma once
// The engine's 128-bit content hash: four 32-bit words. Bundle hashes are MD5 digests of
// the bundle file, so the text form is the digest's usual 32 lower-case hex digits and a
// downloaded file can be checked by hashing its bytes again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Zemble {

class Hash128 {
public:
    constexpr Hash128() = default;
    constexpr Hash128(uint32_t u0, uint32_t u1, uint32_t u2, uint32_t u3) : words_{u0, u1, u2, u3} {}

    // Words are the 16 digest bytes read as four little-endian 32-bit numbers.
    static Hash128 FromBytes(const std::array<uint8_t, 16>& bytes);
    std::array<uint8_t, 16> ToBytes() const;

    // MD5 of the given bytes or of a whole file (nullopt when the file cannot be read).
    static Hash128 Compute(std::span<const uint8_t> data);
    static Hash128 Compute(std::string_view text);
    static std::optional<Hash128> ComputeFile(const std::string& path);

    // 32 hex digits, case-insensitive; anything else gives the zero (invalid) hash.
    static Hash128 Parse(std::string_view text);
    std::string ToString() const;

    // A hash is valid when any word is non-zero.
    constexpr bool isValid() const { return (words_[0] | words_[1] | words_[2] | words_[3]) != 0; }
    constexpr uint32_t Word(int index) const { return words_[static_cast<size_t>(index)]; }

    friend constexpr bool operator==(const Hash128&, const Hash128&) = default;
    friend constexpr auto operator<=>(const Hash128&, const Hash128&) = default;

private:
    std::array<uint32_t, 4> words_{};
};

} // namespace Zemble

template <>
struct std::hash<Zemble::Hash128> {
    size_t operator()(const Zemble::Hash128& h) const noexcept {
        uint64_t a = (uint64_t(h.Word(0)) << 32) | h.Word(1);
        uint64_t b = (uint64_t(h.Word(2)) << 32) | h.Word(3);
        return std::hash<uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
    }
};
