#pragma once
// Generations of host objects by address. A host singleton that is replaced (made again after
// a game stop) often lands where the old one lived; code that keeps handles by address (the
// Lua object cache) records the generation it saw and tells the new object from the old one.
// The replaced object retires its address as it dies. Main thread only.
#include <cstdint>

namespace Zemble {

struct HostGeneration {
    // The current generation of the object at `address` (0 until an object there retired).
    static std::uint32_t Of(const void* address);
    // Called by an object that others may hold by address, as it dies.
    static void Retire(const void* address);
};

} // namespace Zemble
