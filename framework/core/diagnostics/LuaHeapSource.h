#pragma once
// Registers the script host's Lua heap (the most recent live Lua state) as the engine
// profiler's script heap: its used bytes and its full collection.
namespace Takrel {

class LuaHeapSource {
public:
    static void Install();
    // Bytes in use by the most recent live Lua state, 0 when there is none.
    static long long UsedBytes();
    static void Collect();
};

} // namespace Takrel
