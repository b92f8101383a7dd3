#pragma once
// The engine's memory counters. There is no managed heap here: the engine's figures are the
// process allocator's (bytes handed out and bytes held from the system), and the script heap
// is whatever the script runtime registers as its source (the Lua heap). Main thread only.
#include <cstdint>
#include <functional>

namespace Zemble {

class Profiler {
public:
    // Whether the counters can be read (default: in development builds).
    static bool supported();
    static void SetSupported(bool value);

    // Bytes the allocator has handed out and not yet had back.
    static int64_t GetTotalAllocatedMemoryLong();
    // Bytes the allocator holds from the system (handed out or kept for reuse).
    static int64_t GetTotalReservedMemoryLong();
    // Bytes held from the system and not handed out (reserved less allocated).
    static int64_t GetTotalUnusedReservedMemoryLong();

    // The script heap: bytes in use, and its size, which is the largest use seen so far (a
    // collected heap keeps its size, as a managed heap does). 0 while no source is set.
    static int64_t GetScriptHeapUsedSizeLong();
    static int64_t GetScriptHeapSizeLong();
    // A full collection of the script heap (nothing while no source is set).
    static void CollectScriptHeap();

    struct ScriptHeapSource {
        std::function<int64_t()> usedBytes;
        std::function<void()> collect;
    };
    // Replaces the script heap's source; an empty source clears it. The size restarts.
    static void SetScriptHeapSource(ScriptHeapSource source);

private:
    static inline int supported_ = -1;
    static inline int64_t scriptHeapPeak_ = 0;
};

} // namespace Zemble
