/*
 * Turns bytes into base64 text and back, and puts multi-byte words into little-endian order. The
 * Encode and Decode templates build on it: encoding orders the bytes and then makes text, decoding
 * goes the other way. Decoding takes only whole groups of four characters from the alphabet below,
 * with padding at the very end, so text with spaces or line breaks is refused.
 */
#include "platform/engine/assets/PackedArray.h"

#include <algorithm>
#include <bit>

namespace Zemble {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, so the two must change together. '=' gives -1 too, which is why
// DecodeBase64 looks for padding before it asks here.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string PackedArray::EncodeBase64(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[v >> 18], out += kAlphabet[(v >> 12) & 63], out += kAlphabet[(v >> 6) & 63], out += kAlphabet[v & 63];
    }
    if (const size_t rest = bytes.size() - i; rest > 0) {
        // One or two bytes are left over. The single byte 77 gives "TQ==": its upper six bits are
        // 19 (T), its lower two, shifted up, are 16 (Q).
        const uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
        out += kAlphabet[v >> 18], out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> PackedArray::DecodeBase64(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + size_t(k)];
            // Padding counts only as the third or fourth character of the last group; anywhere
            // else '=' goes on to the checks below and is refused.
            if (c == '=' && last && k >= 2) {
                ++padding;
                v[k] = 0;
                continue;
            }
            if (padding > 0) return std::nullopt;  // a character after padding
            v[k] = ValueOf(c);
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t word = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        out.push_back(uint8_t(word >> 16));
        if (padding < 2) out.push_back(uint8_t(word >> 8));
        if (padding < 1) out.push_back(uint8_t(word));
    }
    return out;
}

void PackedArray::ToLittleEndian(std::vector<uint8_t>& bytes, size_t wordSize) {
    if constexpr (std::endian::native == std::endian::little) {
        (void)bytes, (void)wordSize;
    } else {
        if (wordSize < 2) return;
        // Reversing a word twice restores it, so the same call serves encoding and decoding. With
        // 4-byte words, 01 02 03 04 becomes 04 03 02 01.
        for (size_t i = 0; i + wordSize <= bytes.size(); i += wordSize) std::reverse(bytes.begin() + long(i), bytes.begin() + long(i + wordSize));
    }
}

} // namespace Zemble
