/*
 * Queues key, mouse and touch events and steps frames to see when Input reports them, then sets
 * and resets the screen size, machine facts and script heap counters, and measures reserved memory
 * around a large block. These are all static calls, so a test that overrides a device value puts
 * it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Profiler.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/input/SystemInfo.h"

using namespace Zemble;

TEST(Input, QueuedInputTakesEffectForExactlyTheNextFrame) {
    FrameStepper frames;
    Input::QueueKeyDown(KeyCode::F1);
    Input::QueueMouseMove({40, 60});
    Input::QueueMouseButton(0, true);
    Input::QueueTouch({3, {10, 20}, TouchPhase::Ended});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));  // not before the frame starts
    frames.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(Input::GetKey(KeyCode::F1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 60, 0));
    // A touch that arrives already Ended still counts for its frame. With one touch, index 0 is
    // valid and index 1 throws.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_THROW(Input::GetTouch(1), ArgumentOutOfRangeException);

    // In the frame of the release GetKeyUp is true and GetKey already false, so the two don't
    // overlap.
    Input::QueueKeyUp(KeyCode::F1);
    Input::QueueMouseButton(0, false);
    frames.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);  // touches last one frame unless reported again

    // With nothing queued, this step ends the one-frame up states.
    frames.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F1));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 60, 0));  // the mouse stays where it went
}

TEST(DeviceFacts, ScreenSystemInfoAndScriptHeapCountersCanBeSetAndRead) {
    // A zero width has the size turned down, so the width stays at the 1280 it had before.
    Screen::SetResolution(0, 100);  // refused
    EXPECT_EQ(Screen::width(), 1280);
    Screen::SetResolution(1080, 2400);
    EXPECT_EQ(Screen::height(), 2400);
    Screen::Reset();

    // The real values differ from one computer to the next, so they are only checked for being
    // present, then kept to show that Reset returns to them.
    DeviceFacts machine = SystemInfo::ReadMachine();
    EXPECT_GT(machine.processorCount, 0);
    EXPECT_FALSE(machine.processorType.empty());
    DeviceFacts facts;
    facts.processorType = "Test CPU";
    SystemInfo::SetFacts(facts);
    EXPECT_EQ(SystemInfo::processorType(), "Test CPU");
    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::processorType(), machine.processorType);

    int64_t used = 3000;
    int collections = 0;
    // Both functions refer to the local variables, so the source must not stay in use after the
    // test returns. Setting an empty one below lets go of them, and the heap size then reads 0.
    Profiler::SetScriptHeapSource({[&] { return used; }, [&] { ++collections; used = 1000; }});
    EXPECT_EQ(Profiler::GetScriptHeapUsedSizeLong(), 3000);
    Profiler::CollectScriptHeap();
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(Profiler::GetScriptHeapUsedSizeLong(), 1000);
    EXPECT_EQ(Profiler::GetScriptHeapSizeLong(), 3000);  // the heap keeps its size
    Profiler::SetScriptHeapSource({});
    EXPECT_EQ(Profiler::GetScriptHeapSizeLong(), 0);
}

TEST(Profiler, ReservedMemoryCountsALiveLargeBlock) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#endif
    constexpr std::size_t size = 64u << 20;
    const int64_t before = Profiler::GetTotalReservedMemoryLong();
    std::unique_ptr<char[]> block(new char[size]);
    // Writing to the whole block makes the system back its pages with memory; until then they may
    // be no more than a promise.
    std::memset(block.get(), 1, size);
    asm volatile("" : : "r"(block.get()) : "memory");  // the block must really exist
    EXPECT_GE(Profiler::GetTotalReservedMemoryLong(), before + int64_t(size));
    block.reset();
    // Compared with the raised level and not with the starting one, as other allocations may have
    // shifted the total a little.
    EXPECT_LT(Profiler::GetTotalReservedMemoryLong(), before + int64_t(size));  // handed back
}
