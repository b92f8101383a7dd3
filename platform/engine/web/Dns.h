#pragma once
// Host-name look-ups off the main thread. The completion runs on a worker thread with the
// host's IPv4 addresses as text, in the resolver's order (empty when the name does not
// resolve). An address text resolves to itself.
#include <functional>
#include <string>
#include <vector>

namespace Zemble {

class Dns {
public:
    using Completion = std::function<void(const std::vector<std::string>& addresses)>;
    static void ResolveAsync(const std::string& host, Completion completion);
};

} // namespace Zemble
