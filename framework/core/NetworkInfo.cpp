#include "framework/core/NetworkInfo.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <sys/socket.h>

#include <cstdio>

namespace Takrel {

std::string NetworkInfo::GetMacAddress() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return {};
    std::string result;
    for (ifaddrs* entry = interfaces; entry && result.empty(); entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // The loopback device reports an all-zero address, which is no address at all.
        bool allZero = true;
        for (int i = 0; i < link->sll_halen; ++i) allZero = allZero && link->sll_addr[i] == 0;
        if (link->sll_halen == 0 || allZero) continue;
        char digits[3];
        for (int i = 0; i < link->sll_halen; ++i) {
            std::snprintf(digits, sizeof digits, "%02X", link->sll_addr[i]);
            result += digits;
        }
    }
    ::freeifaddrs(interfaces);
    return result;
}

} // namespace Takrel
