#pragma once
// The traditional PKWARE zip encryption (the published zip format's original password
// scheme): three 32-bit keys stepped by every plain byte. An encrypted entry's data begins
// with a 12-byte header whose last byte repeats the top byte of the entry's CRC-32 (or of
// its DOS time when sizes follow the data), which tells a wrong password on reading.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class ZipCrypto {
public:
    static constexpr std::size_t kHeaderSize = 12;

    explicit ZipCrypto(std::string_view password);

    void Encrypt(std::uint8_t* data, std::size_t n);
    void Decrypt(std::uint8_t* data, std::size_t n);
    // A fresh random header for an entry of this CRC, encrypted.
    std::array<std::uint8_t, kHeaderSize> MakeHeader(std::uint32_t crc);
    // Decrypts a header read from an archive; false when its check byte does not match.
    bool CheckHeader(std::array<std::uint8_t, kHeaderSize> header, std::uint8_t checkByte);

private:
    void UpdateKeys(std::uint8_t plain);
    std::uint8_t StreamByte() const;

    std::uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};
