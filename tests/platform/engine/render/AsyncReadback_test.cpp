// GPU read-back: the data of the request moment, handed over after the latency on the main
// thread, with failures (injected, released buffers, no device support) reported the same way.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/AsyncReadback.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderTexture.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

namespace {

// Copies the delivered words into a vector so they can be compared and kept. It is for requests
// that were delivered without an error, since GetData throws on pending and failed ones.
std::vector<uint32_t> Values(const AsyncReadbackRequest& r) {
    auto data = r.GetData<uint32_t>();
    return {data.begin(), data.end()};
}

TEST_F(RenderTest, ReadbackArrivesAfterItsLatencyWithTheDataOfTheRequestMoment) {
    // Latency 1 runs first and without a call to SetLatencyFrames, so the assert below also checks
    // that 1 is the starting value.
    for (int latency : {1, 3}) {
        SCOPED_TRACE("latency " + std::to_string(latency));
        if (latency != 1) AsyncReadback::SetLatencyFrames(latency);
        ASSERT_EQ(AsyncReadback::latencyFrames(), latency);
        ComputeBuffer buffer(3, 4);
        buffer.SetData(std::vector<uint32_t>{1, 2, 3});
        int calls = 0;
        std::vector<uint32_t> delivered;
        int deliveredFrame = -1;
        AsyncReadbackRequest request = AsyncReadback::Request(&buffer, [&](AsyncReadbackRequest r) {
            ++calls;
            deliveredFrame = Time::frameCount();
            EXPECT_TRUE(r.done());
            delivered = Values(r);
        });
        int requestFrame = Time::frameCount();
        // Overwrites the source while the request is still pending. If the copy were made at
        // delivery, the 9s would show up in place of 1, 2, 3.
        buffer.SetData(std::vector<uint32_t>{9, 9, 9});
        EXPECT_FALSE(request.done());
        EXPECT_THROW(request.GetData<uint32_t>(), InvalidOperationException);
        // For latency 3 this steps two frames and the request must still be open; the single step
        // after it is the third and delivers. For latency 1 it steps zero frames.
        frames.Step(latency - 1);
        EXPECT_FALSE(request.done());
        EXPECT_EQ(calls, 0);
        frames.Step();
        ASSERT_TRUE(request.done());
        EXPECT_FALSE(request.hasError());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(deliveredFrame, requestFrame + latency);
        EXPECT_EQ(delivered, (std::vector<uint32_t>{1, 2, 3}));
        EXPECT_EQ(Values(request), (std::vector<uint32_t>{1, 2, 3}));
        // Further frames must not run the callback a second time.
        frames.Step(2);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(RenderTest, ReadbackFailuresAreReportedOnDelivery) {
    ComputeBuffer buffer(2, 4), released(2, 4);
    released.Release();
    // The count of 1 is used up by the next request, so the first case fails and the second, on
    // the very same buffer, succeeds.
    AsyncReadback::FailNextRequests(1);
    struct Case {
        AsyncReadbackRequest request;
        bool fails;
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({AsyncReadback::Request(&buffer), true, "injected"});
    cases.push_back({AsyncReadback::Request(&buffer), false, ""});
    cases.push_back({AsyncReadback::Request(&released), true, "released"});
    DeviceFacts facts;
    facts.supportsAsyncGPUReadback = false;
    // The support flag is off for just one request and is restored before anything is delivered.
    // That request must still fail, so the outcome is settled when it is made, not when it
    // arrives.
    SystemInfo::SetFacts(facts);
    cases.push_back({AsyncReadback::Request(&buffer), true, "no asynchronous read-back"});
    SystemInfo::Reset();
    int failedCallbacks = 0;
    AsyncReadback::Request(&released, [&](AsyncReadbackRequest r) { failedCallbacks += r.hasError(); });
    // Four requests held in the cases plus the one with a callback. Requests bound to fail wait in
    // the queue like the others.
    EXPECT_EQ(AsyncReadback::pendingCount(), 5);

    // Delivers everything pending within this frame, callbacks included, without a frame step.
    AsyncReadback::WaitAllRequests();
    EXPECT_EQ(AsyncReadback::pendingCount(), 0);
    EXPECT_EQ(failedCallbacks, 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_TRUE(c.request.done());
        EXPECT_EQ(c.request.hasError(), c.fails);
        EXPECT_NE(c.request.error().find(c.error), std::string::npos) << c.request.error();
        if (c.fails) EXPECT_THROW(c.request.GetData<uint32_t>(), InvalidOperationException);
        else EXPECT_EQ(c.request.GetData<uint32_t>().size(), 2u);
    }

    // Calls that are wrong in themselves raise at once.
    EXPECT_THROW(AsyncReadback::Request(static_cast<ComputeBuffer*>(nullptr)), ArgumentNullException);
    // The buffer holds 2 * 4 = 8 bytes, so a size of 12 overruns it. The next call has a size that
    // fits but a negative offset.
    EXPECT_THROW(AsyncReadback::Request(&buffer, 12, 0), ArgumentException);
    EXPECT_THROW(AsyncReadback::Request(&buffer, 4, -4), ArgumentException);
    RenderTexture rt(4, 4, 0, RenderTextureFormat::RFloat);
    // The texture was made without mips, so level 1 does not exist.
    EXPECT_THROW(AsyncReadback::Request(&rt, 1), ArgumentException);
    EXPECT_THROW(AsyncReadback::SetLatencyFrames(0), ArgumentException);
    // A rejected call leaves no request behind in the queue.
    EXPECT_EQ(AsyncReadback::pendingCount(), 0);
}

TEST_F(RenderTest, CommandBufferReadbackTakesTheDataWhenItRuns) {
    RenderTextureDescriptor d(4, 4, RenderTextureFormat::RFloat);
    // With automatic mips off, level 1 holds just what is stored into it by hand below.
    d.useMipMap = true, d.autoGenerateMips = false;
    RenderTexture rt(d);
    rt.Create();
    ComputeBuffer buffer(4, 4);
    buffer.SetData(std::vector<uint32_t>{1, 2, 3, 4});

    AsyncReadbackRequest texture, part;
    CommandBuffer cb("Readback");
    cb.SetBufferData(&buffer, std::vector<uint32_t>{5, 6, 7, 8});
    // Size 8 from byte 4 covers the second and third words. The buffer write recorded before it
    // runs first, so they are 6 and 7, not 2 and 3.
    cb.RequestAsyncReadback(&buffer, 8, 4, [&](AsyncReadbackRequest r) { part = r; });
    cb.RequestAsyncReadback(&rt, 1, [&](AsyncReadbackRequest r) { texture = r; });
    // 12 + 8 = 20 bytes is past the end of the 16-byte buffer. The call throws while recording and
    // adds no command, which is why the log shows two read-backs.
    EXPECT_THROW(cb.RequestAsyncReadback(&buffer, 8, 12, {}), ArgumentException);
    // Stored after recording but before execution, so the read-back must see 0.5. The 2.0 stored
    // after execution must not reach it.
    rt.StoreTexel(1, 1, Color(0.5f, 0, 0, 0), 0, 1);
    Graphics::ExecuteCommandBuffer(cb);
    rt.StoreTexel(1, 1, Color(2.0f, 0, 0, 0), 0, 1);
    buffer.SetData(std::vector<uint32_t>{0, 0, 0, 0});
    EXPECT_EQ(FrameLog::instance().Filter("Readback", CommandOp::RequestAsyncReadback).size(), 2u);

    frames.Step();
    ASSERT_TRUE(part.done());
    EXPECT_EQ(Values(part), (std::vector<uint32_t>{6, 7}));
    ASSERT_TRUE(texture.done());
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    auto texels = texture.GetData<float>();
    ASSERT_EQ(texels.size(), 4u);
    // Level 1 of a 4 x 4 texture is 2 x 2, and texel (1, 1) sits at index 1 * 2 + 1 = 3.
    EXPECT_EQ(texels[3], 0.5f);
}

} // namespace
