/*
 * Converts file contents between the plain and the scrambled form and keeps the process-wide key
 * that both directions share. Combine is its own inverse, so Encrypt and Decrypt run the same
 * loop: Encrypt applies it and puts the header in front, Decrypt strips the header and applies it
 * again. Each conversion works on one copy of the key taken under the mutex, so a SetKey on
 * another thread cannot change the key halfway through a buffer.
 */
#include "framework/assets/Encrypter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/FileReplacement.h"

namespace Takrel {

namespace {

std::mutex& KeyMutex() {
    static std::mutex mutex;
    return mutex;
}

// The environment is read once, on the first call; later changes to the variable have no effect.
// The result is a bare reference, so callers hold KeyMutex while they use it.
std::string& KeySetting() {
    static std::string key = [] {
        const char* env = std::getenv(Encrypter::KeyEnvironmentVariable);
        return (env && *env) ? std::string(env) : std::string(Encrypter::DefaultKey);
    }();
    return key;
}

} // namespace

std::string Encrypter::Key() {
    std::lock_guard lock(KeyMutex());
    return KeySetting();
}

void Encrypter::SetKey(std::string key) {
    // Combine takes the index modulo the key length, which an empty key would turn into a division
    // by zero.
    if (key.empty()) throw Zemble::ArgumentException("The encrypter key must not be empty.");
    std::lock_guard lock(KeyMutex());
    KeySetting() = std::move(key);
}

bool Encrypter::IsEncryptedHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < EncryptedHeader.size()) return false;
    return std::equal(EncryptedHeader.begin(), EncryptedHeader.end(), bytes.begin());
}

// With a key of 3 characters, byte 4 meets key[1]. The index counts from the payload's start, so
// callers leave the header out.
void Encrypter::Combine(std::span<uint8_t> bytes, const std::string& key) {
    const size_t n = key.size();
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<uint8_t>(key[i % n]);
}

std::vector<uint8_t> Encrypter::Decrypt(std::span<const uint8_t> bytes) {
    bool scrambled = bytes.size() > EncryptedHeader.size() && IsEncryptedHeader(bytes.first(EncryptedHeader.size()));
    std::span<const uint8_t> payload = scrambled ? bytes.subspan(EncryptedHeader.size()) : bytes;
    if (payload.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Zemble::Exception("File size error");
    std::vector<uint8_t> out(payload.begin(), payload.end());
    if (scrambled) Combine(out, Key());
    return out;
}

std::vector<uint8_t> Encrypter::Encrypt(std::vector<uint8_t>& bytes) {
    // Scrambles the caller's buffer in place, which is why EncryptBytes passes a copy.
    Combine(bytes, Key());
    std::vector<uint8_t> out(EncryptedHeader.size() + bytes.size());
    std::copy(EncryptedHeader.begin(), EncryptedHeader.end(), out.begin());
    std::copy(bytes.begin(), bytes.end(), out.begin() + EncryptedHeader.size());
    return out;
}

std::vector<uint8_t> Encrypter::EncryptBytes(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    return Encrypt(copy);
}

void Encrypter::EncryptFile(const std::string& sourcePath, const std::string& targetPath) {
    std::vector<uint8_t> bytes;
    try {
        bytes = Zemble::RegularFile::ReadWhole(sourcePath, INT32_MAX);
    } catch (const Zemble::FileNotFoundException&) {
        throw Zemble::IOException("Could not find file \"" + sourcePath + "\"");
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not read file \"" + sourcePath + "\": it " + e.what());
    }
    std::vector<uint8_t> out = Encrypt(bytes);
    std::filesystem::path target(targetPath);
    std::error_code ec;
    // The overload with ec reports a failure there instead of throwing a filesystem_error.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    try {
        Zemble::FileReplacement::WriteWhole(targetPath, out);
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not write file \"" + targetPath + "\": it " + e.what());
    }
}

} // namespace Takrel
