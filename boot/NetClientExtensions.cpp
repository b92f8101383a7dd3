#include "boot/NetClientExtensions.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <string>

#include "platform/engine/base/Debug.h"

namespace {
struct KeyState {
    bool needEncryptMsg = false;
    std::vector<std::uint8_t> encryptKey;  // empty: none
    std::uint64_t lastDecodedDelivery = 0;
};
KeyState& state() {
    static KeyState s;
    return s;
}
} // namespace

bool NetClientExtensions::IsNeedEncryptMsg() { return state().needEncryptMsg; }
void NetClientExtensions::SetNeedEncryptMsg(bool on) { state().needEncryptMsg = on; }
bool NetClientExtensions::HasEncryptKey() { return !state().encryptKey.empty(); }
const std::vector<std::uint8_t>& NetClientExtensions::EncryptKey() { return state().encryptKey; }
void NetClientExtensions::ForgetEncryptKey() { state().encryptKey.clear(); }

bool NetClientExtensions::EnsureEncryptKey() {
    if (HasEncryptKey()) return true;
    std::vector<std::uint8_t> key;
    key.reserve(encryptKeyLength);
    std::uint8_t random[64];
    while (static_cast<int>(key.size()) < encryptKeyLength) {
        if (RAND_bytes(random, sizeof random) != 1) {
            Zemble::Debug::LogError("[NetClientExtensions]The random source failed; no session key was made (" +
                                    std::to_string(ERR_get_error()) + ").");
            return false;
        }
        // 255 is never a key byte; rejecting it keeps the other values uniform.
        for (std::uint8_t byte : random)
            if (byte != 255 && static_cast<int>(key.size()) < encryptKeyLength) key.push_back(byte);
    }
    state().encryptKey = std::move(key);
    return true;
}

std::vector<std::uint8_t> NetClientExtensions::BuildKeyAnnouncement() {
    const auto& key = state().encryptKey;
    std::vector<std::uint8_t> message;
    message.reserve(4 + key.size());
    message.push_back(0xFF);
    message.push_back(0xFF);
    message.push_back(0x00);
    message.push_back(0x00);
    message.insert(message.end(), key.begin(), key.end());
    return message;
}

void NetClientExtensions::Transform(std::uint8_t* data, std::size_t n) {
    const auto& key = state().encryptKey;
    for (std::size_t i = 0; i < n; ++i) data[i] ^= key[i % encryptKeyLength];
}

void NetClientExtensions::TryDecryptDelivery(std::uint64_t deliveryId, std::uint8_t* data, int len) {
    auto& s = state();
    // The first listener of a delivery decodes the shared buffer; the others see it decoded.
    if (deliveryId != 0) {
        if (deliveryId == s.lastDecodedDelivery) return;
        s.lastDecodedDelivery = deliveryId;
    }
    if (KeyInForce() && len >= 1) Transform(data, static_cast<std::size_t>(len));
}

void NetClientExtensions::CheckedTransform(std::span<std::uint8_t> bytes, int len) {
    if (len < 1) return;
    if (!HasEncryptKey()) throw Zemble::NullReferenceException("NetClientExtensions: there is no session key.");
    if (static_cast<std::size_t>(len) > bytes.size())
        throw Zemble::ArgumentOutOfRangeException("NetClientExtensions: length " + std::to_string(len) + " is beyond the array's " +
                                                  std::to_string(bytes.size()) + " bytes.");
    Transform(bytes.data(), static_cast<std::size_t>(len));
}
