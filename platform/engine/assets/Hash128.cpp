/*
 * Hashes bytes, text or a file with OpenSSL's MD5 and converts the result between words, bytes and
 * hex. Each computation feeds its own DigestContext and finishes it once. Hex text goes through
 * the 16 digest bytes both ways, so parsing what ToString wrote gives the same hash back.
 */
#include "platform/engine/assets/Hash128.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace Zemble {

namespace {

// Owns the OpenSSL context, so copying is disabled to avoid freeing it twice. Finish ends the
// digest; no Update may follow it.
struct DigestContext {
    DigestContext() : ctx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx, EVP_md5(), nullptr); }
    ~DigestContext() { EVP_MD_CTX_free(ctx); }
    DigestContext(const DigestContext&) = delete;
    DigestContext& operator=(const DigestContext&) = delete;
    void Update(const void* data, size_t size) { EVP_DigestUpdate(ctx, data, size); }
    Hash128 Finish() {
        std::array<uint8_t, 16> bytes{};
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx, bytes.data(), &length);
        return Hash128::FromBytes(bytes);
    }
    EVP_MD_CTX* ctx;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// The first byte is the lowest: 01 02 03 04 becomes the word 0x04030201. The shifts give the same
// words whatever the machine's byte order, and ToBytes must mirror them.
Hash128 Hash128::FromBytes(const std::array<uint8_t, 16>& bytes) {
    Hash128 h;
    for (size_t w = 0; w < 4; ++w) {
        h.words_[w] = uint32_t(bytes[w * 4]) | (uint32_t(bytes[w * 4 + 1]) << 8) |
                      (uint32_t(bytes[w * 4 + 2]) << 16) | (uint32_t(bytes[w * 4 + 3]) << 24);
    }
    return h;
}

std::array<uint8_t, 16> Hash128::ToBytes() const {
    std::array<uint8_t, 16> bytes{};
    for (size_t w = 0; w < 4; ++w) {
        for (size_t b = 0; b < 4; ++b) bytes[w * 4 + b] = uint8_t(words_[w] >> (8 * b));
    }
    return bytes;
}

Hash128 Hash128::Compute(std::span<const uint8_t> data) {
    DigestContext ctx;
    ctx.Update(data.data(), data.size());
    return ctx.Finish();
}

Hash128 Hash128::Compute(std::string_view text) {
    DigestContext ctx;
    ctx.Update(text.data(), text.size());
    return ctx.Finish();
}

std::optional<Hash128> Hash128::ComputeFile(const std::string& path) {
    DigestContext ctx;
    try {
        // Streamed: the bound only keeps a file that never ends from running for ever.
        RegularFile::Open(path, std::uint64_t{1} << 40).ReadChunks([&](const std::uint8_t* data, std::size_t size) {
            ctx.Update(data, size);
        });
    } catch (const IOException&) {
        // Bytes hashed before a failed read are dropped with the context, so no partial digest
        // gets out.
        return std::nullopt;
    }
    return ctx.Finish();
}

Hash128 Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return {};
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < 16; ++i) {
        int hi = HexValue(text[i * 2]);
        int lo = HexValue(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return {};
        // Two digits make a byte, the high one first: d4 is 13 * 16 + 4 = 212.
        bytes[i] = uint8_t(hi * 16 + lo);
    }
    return FromBytes(bytes);
}

std::string Hash128::ToString() const {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (uint8_t b : ToBytes()) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 15]);
    }
    return text;
}

} // namespace Zemble
