#pragma once
// The scrambled-file format: the 4 header bytes 0x4A 0xDF 0x92 0xEC, then the file's bytes,
// byte i exclusive-or the low 8 bits of key character (i mod key length). Decrypt passes plain
// files through unchanged, so scrambled and plain files can be mixed.
//
// The key is a setting: it starts as the environment variable TAKREL_ENCRYPTER_KEY when that is
// set and not empty, else as DefaultKey, and SetKey changes it. The tooling that scrambles files
// must use the same key.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Takrel {

class Encrypter {
public:
    static constexpr std::array<uint8_t, 4> EncryptedHeader{0x4A, 0xDF, 0x92, 0xEC};
    static constexpr int EncrytedHeaderLength = 4;
    // The key setting's default.
    static constexpr const char* DefaultKey = "&Q7$5T^K+4?RW6&";
    static constexpr const char* KeyEnvironmentVariable = "TAKREL_ENCRYPTER_KEY";

    static std::string Key();
    // An empty key is refused (ArgumentException).
    static void SetKey(std::string key);

    // Inputs of 4 bytes or fewer, and inputs without the header, come back as they are (copied).
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> bytes);
    // Reads the source, scrambles it and writes the target whole (its folder made when missing).
    // File errors raise IOException.
    static void EncryptFile(const std::string& sourcePath, const std::string& targetPath);
    // The scrambled form of the bytes (header included); build tooling and tests.
    static std::vector<uint8_t> EncryptBytes(std::span<const uint8_t> bytes);

private:
    static std::vector<uint8_t> Encrypt(std::vector<uint8_t>& bytes);
    static bool IsEncryptedHeader(std::span<const uint8_t> bytes);
    static void Combine(std::span<uint8_t> bytes, const std::string& key);
};

} // namespace Takrel
