#pragma once
#include <string>

namespace Takrel {

class NetworkInfo {
public:
    // The hardware address of the first interface (in the system's order) that has one, as
    // upper-case hexadecimal digits without separators; empty when there is none.
    static std::string GetMacAddress();
};

} // namespace Takrel
