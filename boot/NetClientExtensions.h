#pragma once
// Script-side helpers of the server connection: message and disconnect listening, and the
// optional XOR session key.
//
// The key is process-wide: one switch and one 256-byte key serve every client. A message is
// XORed with key[i mod 256] from its first byte (the message id) on; the length prefix is
// never touched. The key is announced to the server in one message: FF FF 00 00 and the 256
// key bytes, itself never XORed.
//
// The operations are templates over the client type so that this start-up layer does not
// depend on the network layer above it; the client needs SendMsg, ReceiveEvent,
// DisconnectEvent, its ReceiveDelegate and DisconnectDelegate types and the static
// CurrentDeliveryId of the message being delivered.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/NamedDelegate.h"

struct NetClientExtensionsReceiveMessageTag;

class NetClientExtensions {
public:
    static constexpr int encryptKeyLength = 256;
    static constexpr std::uint16_t KeyAnnouncementId = 65535;

    // The message as a byte view over the client's message buffer, and its length. A delegate
    // with identity, so scripts can combine and subtract them.
    using ReceiveMessageDelegate =
        Zemble::NamedDelegate<NetClientExtensionsReceiveMessageTag, void(std::span<const std::uint8_t> bytes, int len)>;

    // ---- key state (main thread) ----
    static bool IsNeedEncryptMsg();
    static void SetNeedEncryptMsg(bool on);
    static bool HasEncryptKey();
    static const std::vector<std::uint8_t>& EncryptKey();  // empty while there is none
    static void ForgetEncryptKey();
    // Makes the key when there is none, from the cryptographic random source; each byte is
    // uniform over 0..254. False (and logged) when the source fails.
    static bool EnsureEncryptKey();
    static bool KeyInForce() { return IsNeedEncryptMsg() && HasEncryptKey(); }
    // The 260-byte announcement of the current key (which must exist).
    static std::vector<std::uint8_t> BuildKeyAnnouncement();
    // data[i] ^= key[i mod 256] for the first n bytes; the key must exist.
    static void Transform(std::uint8_t* data, std::size_t n);
    // Decodes a delivered message once per delivery, however many listeners see it.
    static void TryDecryptDelivery(std::uint64_t deliveryId, std::uint8_t* data, int len);

    // ---- operations on a client ----
    template <class Client>
    static typename Client::ReceiveDelegate ListenMessage(Client& client, ReceiveMessageDelegate handler) {
        typename Client::ReceiveDelegate listener = [handler](std::vector<std::uint8_t>& bytes, int len) {
            TryDecryptDelivery(Client::CurrentDeliveryId(), bytes.data(), len);
            if (handler) handler(std::span<const std::uint8_t>(bytes.data(), len > 0 ? static_cast<std::size_t>(len) : 0), len);
        };
        client.ReceiveEvent.Add(listener);
        return listener;
    }

    template <class Client>
    static void UnlistenMessage(Client& client, const typename Client::ReceiveDelegate& listener) {
        client.ReceiveEvent.Remove(listener);
    }

    template <class Client>
    static typename Client::DisconnectDelegate ListenDisconnect(Client& client, typename Client::DisconnectDelegate handler) {
        client.DisconnectEvent.Add(handler);
        return handler;
    }

    template <class Client>
    static void UnlistenDisconnect(Client& client, const typename Client::DisconnectDelegate& handler) {
        client.DisconnectEvent.Remove(handler);
    }

    template <class Client>
    static void SetIsNeedEncryptMsg(Client&, bool on) {
        SetNeedEncryptMsg(on);
    }

    template <class Client>
    static void ClearEncryptKey(Client&) {
        ForgetEncryptKey();
    }

    template <class Client>
    static void TrySendEncryptKeyToServer(Client& client) {
        if (!IsNeedEncryptMsg()) return;
        if (!EnsureEncryptKey()) return;
        const auto announcement = BuildKeyAnnouncement();
        client.SendMsg(std::span<const std::uint8_t>(announcement));
    }

    // XORs the caller's bytes in place while the key is in force, then sends them.
    template <class Client>
    static void TrySendEncryptMsg(Client& client, std::span<std::uint8_t> msg) {
        if (KeyInForce()) Transform(msg.data(), msg.size());
        client.SendMsg(std::span<const std::uint8_t>(msg.data(), msg.size()));
    }

    template <class Client>
    static void EncryptMsg(Client&, std::span<std::uint8_t> bytes, int len) {
        CheckedTransform(bytes, len);
    }

    template <class Client>
    static void DecryptMsg(Client&, std::span<std::uint8_t> bytes, int len) {
        CheckedTransform(bytes, len);
    }

private:
    static void CheckedTransform(std::span<std::uint8_t> bytes, int len);
};
