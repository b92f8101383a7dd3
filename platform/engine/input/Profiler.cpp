/*
 * Reads glibc's allocator statistics afresh on each call and asks a replaceable callback for the
 * script heap's use, keeping only the peak between calls.
 */
#include "platform/engine/input/Profiler.h"

#include <malloc.h>

#include <algorithm>

#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {

Profiler::ScriptHeapSource& source() {
    static Profiler::ScriptHeapSource s;
    return s;
}

} // namespace

// Until SetSupported is called the stored value is -1, and the build type decides.
bool Profiler::supported() { return supported_ < 0 ? Debug::isDebugBuild() : supported_ != 0; }

void Profiler::SetSupported(bool value) { supported_ = value ? 1 : 0; }

int64_t Profiler::GetTotalAllocatedMemoryLong() {
    // hblkhd counts the blocks mapped directly from the system, which lie outside arena and
    // uordblks, so both totals add it and it cancels out of their difference.
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

int64_t Profiler::GetTotalReservedMemoryLong() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.arena + info.hblkhd);
}

int64_t Profiler::GetTotalUnusedReservedMemoryLong() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.fordblks);
}

int64_t Profiler::GetScriptHeapUsedSizeLong() {
    if (!source().usedBytes) return 0;
    int64_t used = std::max<int64_t>(0, source().usedBytes());
    // The peak rises only when this runs, so a spike between two reads goes unseen.
    scriptHeapPeak_ = std::max(scriptHeapPeak_, used);
    return used;
}

int64_t Profiler::GetScriptHeapSizeLong() {
    // Called for its side effect: it samples the heap so the peak is never below current use.
    GetScriptHeapUsedSizeLong();
    return source().usedBytes ? scriptHeapPeak_ : 0;
}

void Profiler::CollectScriptHeap() {
    if (source().collect) source().collect();
}

void Profiler::SetScriptHeapSource(ScriptHeapSource s) {
    source() = std::move(s);
    scriptHeapPeak_ = 0;
}

} // namespace Zemble
