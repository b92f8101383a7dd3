/*
 * Resolves a host name on a detached thread of its own, so the blocking getaddrinfo does not hold
 * up the caller, and passes the distinct IPv4 addresses to the completion on that same thread.
 */
#include "platform/engine/web/Dns.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <thread>

namespace Zemble {

void Dns::ResolveAsync(const std::string& host, Completion completion) {
    std::thread([host, completion = std::move(completion)] {
        std::vector<std::string> addresses;
        addrinfo hints{};
        // Asking for IPv4 only makes the sockaddr_in cast below valid, and naming one socket type
        // keeps getaddrinfo from repeating an address for each type.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        if (!host.empty() && getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0) {
            for (addrinfo* a = found; a; a = a->ai_next) {
                char text[INET_ADDRSTRLEN] = {};
                auto* in = reinterpret_cast<sockaddr_in*>(a->ai_addr);
                if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
                    std::string address = text;
                    bool seen = false;
                    for (const auto& known : addresses) seen = seen || known == address;
                    if (!seen) addresses.push_back(address);
                }
            }
            freeaddrinfo(found);
        }
        if (completion) completion(addresses);
    }).detach();
}

} // namespace Zemble
