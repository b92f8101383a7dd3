/*
 * Masks bytes in place: StreamByte derives a mask from the current keys, then UpdateKeys advances
 * them by the plain byte. The keys are never rewound, so an object serves one entry in one
 * direction: password, 12-byte header, then data in order. Chunk sizes make no difference.
 */
#include "boot/ZipCrypto.h"

#include <openssl/rand.h>
#include <zlib.h>

#include <random>

namespace {

// The bare table step, without the inversions zlib's crc32() applies before and after.
std::uint32_t Crc32Step(std::uint32_t crc, std::uint8_t byte) {
    static const z_crc_t* table = get_crc_table();
    return table[(crc ^ byte) & 0xffu] ^ (crc >> 8);
}

} // namespace

ZipCrypto::ZipCrypto(std::string_view password) {
    for (char c : password) UpdateKeys(static_cast<std::uint8_t>(c));
}

void ZipCrypto::UpdateKeys(std::uint8_t plain) {
    // Order matters: each key takes in the one just updated.
    keys_[0] = Crc32Step(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xffu)) * 134775813u + 1u;
    keys_[2] = Crc32Step(keys_[2], static_cast<std::uint8_t>(keys_[1] >> 24));
}

std::uint8_t ZipCrypto::StreamByte() const {
    // Held to 16 bits, the product below cannot overflow: at most 0xffff * 0xfffe = 0xfffd0002.
    std::uint32_t temp = (keys_[2] | 2u) & 0xffffu;
    return static_cast<std::uint8_t>(((temp * (temp ^ 1u)) >> 8) & 0xffu);
}

void ZipCrypto::Encrypt(std::uint8_t* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // Kept because the keys step on the plain byte, which the next line overwrites.
        std::uint8_t plain = data[i];
        data[i] = plain ^ StreamByte();
        UpdateKeys(plain);
    }
}

void ZipCrypto::Decrypt(std::uint8_t* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        data[i] ^= StreamByte();
        UpdateKeys(data[i]);
    }
}

std::array<std::uint8_t, ZipCrypto::kHeaderSize> ZipCrypto::MakeHeader(std::uint32_t crc) {
    std::array<std::uint8_t, kHeaderSize> header{};
    if (RAND_bytes(header.data(), static_cast<int>(header.size())) != 1) {
        std::random_device device;
        for (auto& b : header) b = static_cast<std::uint8_t>(device());
    }
    // The last two bytes carry the CRC's top bytes, as other tools expect.
    header[10] = static_cast<std::uint8_t>(crc >> 16);
    // For CRC 0xAABBCCDD, byte 10 is 0xBB and byte 11 is 0xAA, the one CheckHeader compares.
    header[11] = static_cast<std::uint8_t>(crc >> 24);
    Encrypt(header.data(), header.size());
    return header;
}

bool ZipCrypto::CheckHeader(std::array<std::uint8_t, kHeaderSize> header, std::uint8_t checkByte) {
    // Also moves the keys past the header, ready for the entry's data.
    Decrypt(header.data(), header.size());
    return header[kHeaderSize - 1] == checkByte;
}
