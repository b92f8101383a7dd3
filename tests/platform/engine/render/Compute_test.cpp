// Compute kernels as registered functions over buffer and texture memory: culling with an
// append buffer and indirect arguments, a reduction from one mip into the next, refused
// out-of-range writes and unregistered kernels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/ComputeShaderJson.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/render/ComputeKernels.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderTexture.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

namespace {

// Used as the raw element layout of _Boxes: eight floats, so sizeof(Box) is the buffer stride of
// 32 bytes. The fourth component of each array is set to 0 and Inside never reads it. Changing the
// layout changes what Load<Box> reads.
struct Box {
    float center[4];
    float extents[4];
};
// Normal and offset, 16 bytes per element. The normals point inward, so a point lies on the inner
// side when dot(n, point) + d is zero or more.
struct Plane {
    float n[3];
    float d;
};

// Shared by the kernel and by the CPU loop that builds the expected set, so both sides apply
// exactly the same rule. The pointer must cover six planes.
bool Inside(const Box& b, const Plane* planes) {
    for (int p = 0; p < 6; ++p) {
        const Plane& pl = planes[p];
        float dist = pl.n[0] * b.center[0] + pl.n[1] * b.center[1] + pl.n[2] * b.center[2] + pl.d;
        // The box's half-size projected onto the plane normal. For the plane x >= -10 and extents
        // of 0.5, a centre at x = -11 gives dist -1 and radius 0.5, a sum of -0.5, so the box is
        // culled. A centre at x = -10 gives 0 + 0.5 and the box stays.
        float radius = std::abs(pl.n[0]) * b.extents[0] + std::abs(pl.n[1]) * b.extents[1] + std::abs(pl.n[2]) * b.extents[2];
        if (dist + radius < 0) return false;
    }
    return true;
}

// An axis-aligned frustum-like box region: x, y, z within [-10, 10].
std::vector<Plane> Planes() {
    // Each pair bounds one axis: normal (1, 0, 0) with d = 10 means x + 10 >= 0, and (-1, 0, 0)
    // with d = 10 means 10 - x >= 0.
    return {{{1, 0, 0}, 10}, {{-1, 0, 0}, 10}, {{0, 1, 0}, 10}, {{0, -1, 0}, 10}, {{0, 0, 1}, 10}, {{0, 0, -1}, 10}};
}

// Spreads centres over x in [-20, 20], y in [-8, 8] and z in [-14, 14], so boxes fail on x and z
// while y never culls. Box 0 at (-20, -8, -14) is outside; box 10 at (-10, 2, -4) is inside.
std::vector<Box> Boxes(int count) {
    auto boxes = std::vector<Box>(size_t(count));
    for (int i = 0; i < count; ++i)
        boxes[size_t(i)] = {{float(i % 41) - 20.0f, float(i % 17) - 8.0f, float(i % 29) - 14.0f, 0}, {0.5f, 0.5f, 0.5f, 0}};
    return boxes;
}

// Called once per group, so the kernel loops over its own threads and the planes are loaded once
// for all of them.
void CullKernel(const ComputeKernelContext& k) {
    ComputeBufferView boxes = k.Buffer("_Boxes"), planes = k.Buffer("_Planes"), visible = k.Buffer("_Visible");
    int count = k.Int("_Count");
    Plane local[6];  // what group-shared memory holds on a GPU
    for (int p = 0; p < 6; ++p) local[p] = planes.Load<Plane>(p);
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        // The global thread index along x. With 64 threads, group 15 and t = 39 give 15 * 64 + 39
        // = 999, the last of 1000 boxes.
        int64_t i = int64_t(k.groupId.x) * k.threads.x + t;
        // The dispatch rounds up to whole groups, so the last group has threads with no box.
        // Without this stop it would load past the end of _Boxes.
        if (i >= count) break;
        if (Inside(boxes.Load<Box>(i), local)) visible.Append(uint32_t(i));
    }
}

class ComputeTest : public RenderTest {
protected:
    // Registrations outlive the test body unless removed here, and some kernels capture the test's
    // locals by reference. The base teardown runs last.
    void TearDown() override {
        for (auto& [s, k] : registered) ComputeKernels::Unregister(s, k);
        RenderTest::TearDown();
    }
    // Tests register through this helper so that TearDown knows what to remove. The independent
    // flag states that groups do not depend on each other's order and may run on the job workers;
    // it defaults to false.
    void Register(const std::string& s, const std::string& k, UInt3 size, ComputeKernelFunction f, bool independent = false) {
        ComputeKernels::Register(s, k, size, std::move(f), independent);
        registered.emplace_back(s, k);
    }
    // A pair can occur more than once, since some tests register the same kernel again in a loop.
    std::vector<std::pair<std::string, std::string>> registered;
};

TEST_F(ComputeTest, CullAppendsTheCpuSetAndCopyCountDrivesAnIndirectDispatch) {
    // The same checks run for both ways of executing the groups, so the result must not depend on
    // scheduling.
    for (bool onWorkers : {false, true}) {
        SCOPED_TRACE(onWorkers ? "groups on the job workers" : "groups in order");
        Register("Test/Cull", "CSCull", {64, 1, 1}, CullKernel, onWorkers);
        // Records the group count it was dispatched with, once per group.
        Register("Test/Cull", "CSCount", {1, 1, 1}, [](const ComputeKernelContext& k) {
            ComputeBufferView out = k.Buffer("_Groups");
            // Slot 0 counts the groups that ran, hence the atomic add. Slot 1 receives the same
            // value from every group, so a plain store is enough.
            out.AtomicAdd(0, 1);
            out.Store<uint32_t>(1, k.groupCount.x);
        });
        auto* shader = Object::Create<ComputeShader>("Test/Cull", std::vector<std::string>{"CSCull", "CSCount"});
        const int count = 1000;
        auto boxes = Boxes(count);
        auto planes = Planes();
        ComputeBuffer boxBuffer(count, sizeof(Box)), planeBuffer(6, sizeof(Plane));
        ComputeBuffer visible(count, 4, ComputeBufferType::Append), args(3, 4, ComputeBufferType::IndirectArguments), groups(2, 4);
        boxBuffer.SetData(boxes);
        planeBuffer.SetData(planes);
        // Starts with zero groups in x. Only the copied counter can make the indirect dispatch
        // run, while y and z must already be 1 for the product to equal that counter.
        args.SetData(std::vector<uint32_t>{0, 1, 1});
        // A stale value set on purpose. The recorded SetBufferCounterValue has to reset it before
        // the cull, or the final counter would be wrong.
        visible.SetCounterValue(123);

        int cull = shader->FindKernel("CSCull"), mark = shader->FindKernel("CSCount");
        CommandBuffer cb("Cull");
        cb.SetComputeBufferParam(shader, cull, "_Boxes", &boxBuffer);
        cb.SetComputeBufferParam(shader, cull, "_Planes", &planeBuffer);
        cb.SetComputeBufferParam(shader, cull, "_Visible", &visible);
        cb.SetComputeIntParam(shader, "_Count", count);
        cb.SetBufferCounterValue(&visible, 0);
        // Rounds up to whole groups: (1000 + 63) / 64 = 16 groups, or 1024 threads for 1000 boxes.
        cb.DispatchCompute(shader, cull, (count + 63) / 64, 1, 1);
        // Must sit between the two dispatches: after the cull, when the counter is final, and
        // before args is read. Offset 0 overwrites the x group count.
        cb.CopyCounterValue(&visible, &args, 0);
        cb.SetComputeBufferParam(shader, mark, "_Groups", &groups);
        cb.DispatchCompute(shader, mark, &args, 0);
        Graphics::ExecuteCommandBuffer(cb);
        ASSERT_TRUE(log.Errors().empty()) << Dump();

        std::vector<uint32_t> expected;
        for (int i = 0; i < count; ++i)
            if (Inside(boxes[size_t(i)], planes.data())) expected.push_back(uint32_t(i));
        // The two bounds keep the comparison meaningful: a kernel that kept nothing or everything
        // could not match.
        ASSERT_GT(expected.size(), 10u);
        ASSERT_LT(expected.size(), size_t(count));
        ASSERT_EQ(visible.counterValue(), expected.size());
        std::vector<uint32_t> got(expected.size());
        visible.GetData(got);
        // Appends arrive in whatever order the groups run, while expected is built in ascending
        // index order, so only the sets are compared.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);

        std::vector<uint32_t> marks(2);
        groups.GetData(marks);
        EXPECT_EQ(marks[0], expected.size()) << "one group per visible box";
        EXPECT_EQ(marks[1], expected.size());
        auto dispatches = FrameLog::instance().Filter("Cull", CommandOp::DispatchCompute);
        ASSERT_EQ(dispatches.size(), 2u);
        EXPECT_EQ(dispatches[1]->passName, "CSCount");
        // For an indirect dispatch the log holds the group count read at execution, not the zero
        // that args held while recording.
        EXPECT_EQ(dispatches[1]->count, int(expected.size()));
        // The second pass uses the same buffer name, so leftover entries would break the count of
        // two dispatches.
        FrameLog::instance().Clear();
    }
}

TEST_F(ComputeTest, TwoLevelReductionWritesEachMipFromThePreviousOne) {
    // One group per destination texel, 2 x 2 threads reading the level above.
    Register("Test/Reduce", "CSMax", {2, 2, 1}, [](const ComputeKernelContext& k) {
        // Each binding already selects a mip, so the coordinates are relative to that level. Group
        // (1, 0) reads source texels (2, 0), (3, 0), (2, 1) and (3, 1) and writes destination
        // texel (1, 0). No two groups write the same texel, which is why the kernel is registered
        // as independent.
        ComputeTextureView src = k.Texture("_Source"), dst = k.Texture("_Dest");
        float shared[4];
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 2; ++x) shared[y * 2 + x] = src.Load(int(k.groupId.x * 2 + x), int(k.groupId.y * 2 + y)).r;
        dst.Store(int(k.groupId.x), int(k.groupId.y), Color(*std::max_element(shared, shared + 4), 0, 0, 0));
    }, true);
    auto* shader = Object::Create<ComputeShader>("Test/Reduce", std::vector<std::string>{"CSMax"});
    RenderTextureDescriptor d(8, 8, RenderTextureFormat::RFloat);
    // Three levels of 8, 4 and 2 texels a side. Automatic generation is off so that levels 1 and 2
    // hold only what the kernel stored.
    d.useMipMap = true, d.autoGenerateMips = false, d.mipCount = 3;
    RenderTexture rt(d);
    rt.Create();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rt.StoreTexel(x, y, Color(float((x * 7 + y * 13) % 23), 0, 0, 0), 0, 0);

    CommandBuffer cb("Reduce");
    for (int level = 0; level < 2; ++level) {
        // Both names are bound again for each level, and the second dispatch reads the level the
        // first one wrote, so the recorded order matters.
        cb.SetComputeTextureParam(shader, 0, "_Source", &rt, level);
        cb.SetComputeTextureParam(shader, 0, "_Dest", &rt, level + 1);
        // One group per destination texel: 4 x 4 groups for level 1, then 4 >> 1 = 2, so 2 x 2
        // groups for level 2.
        cb.DispatchCompute(shader, 0, 4 >> level, 4 >> level, 1);
    }
    Graphics::ExecuteCommandBuffer(cb);
    ASSERT_TRUE(log.Errors().empty()) << Dump();
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx) {
            // Zero is a valid start for the maximum because the seeded values run from 0 to 22.
            float expected = 0;
            // Two halvings make one level 2 texel cover a 4 x 4 block of level 0: bx = 1, by = 0
            // covers x 4 to 7 and y 0 to 3.
            for (int y = by * 4; y < by * 4 + 4; ++y)
                for (int x = bx * 4; x < bx * 4 + 4; ++x) expected = std::max(expected, rt.LoadTexel(x, y, 0, 0).r);
            EXPECT_EQ(rt.LoadTexel(bx, by, 0, 2).r, expected) << bx << "," << by;
        }
}

TEST_F(ComputeTest, OutOfRangeAccessesAreRefusedAndLogged) {
    // Pairs a misbehaving kernel with a fragment of the error message it must cause.
    struct Case {
        const char* name;
        ComputeKernelFunction kernel;
        const char* error;
    };
    // The indices follow from the resources bound below: _Out has four elements, so 4 is the first
    // index past the end; mip 1 of a 4 x 4 texture is 2 x 2, so x = 2 is outside; _Appended holds
    // four, so the fifth append is too many.
    const Case cases[] = {
        {"buffer write past the end", [](const ComputeKernelContext& k) { k.Buffer("_Out").Store<uint32_t>(4, 7u); }, "outside buffer"},
        {"negative index", [](const ComputeKernelContext& k) { k.Buffer("_Out").Store<uint32_t>(-1, 7u); }, "outside buffer"},
        {"texel outside the mip", [](const ComputeKernelContext& k) { k.Texture("_Tex").Store(2, 0, Color(1, 1, 1, 1)); }, "outside mip 1"},
        {"append to a full buffer", [](const ComputeKernelContext& k) { for (int i = 0; i < 5; ++i) k.Buffer("_Appended").Append(uint32_t(i)); }, "is full"},
        {"unbound name", [](const ComputeKernelContext& k) { k.Buffer("_Missing").Store<uint32_t>(0, 1u); }, "not bound"},
    };
    for (bool onWorkers : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (onWorkers ? " on the workers" : ""));
        // Several cases expect the same text, so a message left from an earlier case would satisfy
        // the check.
        log.Clear();
        FrameLog::instance().Clear();
        Register("Test/Bad", "CSBad", {1, 1, 1}, c.kernel, onWorkers);
        auto* shader = Object::Create<ComputeShader>("Test/Bad", std::vector<std::string>{"CSBad"});
        ComputeBuffer out(4, 4), appended(4, 4, ComputeBufferType::Append);
        out.SetData(std::vector<uint32_t>{1, 2, 3, 4});
        RenderTextureDescriptor d(4, 4, RenderTextureFormat::RFloat);
        d.useMipMap = true, d.autoGenerateMips = false;
        RenderTexture tex(d);
        CommandBuffer cb("Bad");
        cb.SetComputeBufferParam(shader, 0, "_Out", &out);
        cb.SetComputeBufferParam(shader, 0, "_Appended", &appended);
        cb.SetComputeTextureParam(shader, 0, "_Tex", &tex, 1);
        cb.DispatchCompute(shader, 0, 4, 1, 1);
        Graphics::ExecuteCommandBuffer(cb);
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << Dump();
        std::vector<uint32_t> after(4);
        out.GetData(after);
        // Checked for every case: a refused write must neither land nor be clamped onto a
        // neighbouring element.
        EXPECT_EQ(after, (std::vector<uint32_t>{1, 2, 3, 4}));
        // The counter may not run past the capacity, even though the append case tries five
        // appends in each of four groups.
        EXPECT_LE(appended.counterValue(), 4u);
        // The refusal must also be recorded on the dispatch's own frame log entry.
        EXPECT_NE(FrameLog::instance().Filter("Bad", CommandOp::DispatchCompute).at(0)->error, "");
    }
}

TEST_F(ComputeTest, IndirectArgumentsPastTheEndAndUnregisteredKernelsDoNothing) {
    int runs = 0;
    // Registered without the independent flag, so the plain counter needs no synchronisation.
    Register("Test/Run", "CSRun", {1, 1, 1}, [&](const ComputeKernelContext&) { ++runs; });
    auto* shader = Object::Create<ComputeShader>("Test/Run", std::vector<std::string>{"CSRun", "CSMissing"});
    ComputeBuffer args(4, 4, ComputeBufferType::IndirectArguments);
    args.SetData(std::vector<uint32_t>{2, 1, 1, 0});
    CommandBuffer cb("Run");
    // Recording refuses what it can see: arguments past the end, bad kernel indices.
    EXPECT_THROW(cb.DispatchCompute(shader, 0, &args, 8), ArgumentException);
    // The shader declares two kernels, so index 2 is the first invalid one.
    EXPECT_THROW(cb.DispatchCompute(shader, 2, 1, 1, 1), IndexOutOfRangeException);
    EXPECT_THROW(cb.DispatchCompute(shader, 0, -1, 1, 1), ArgumentException);
    // CSMissing is declared by the shader, so recording accepts its index; the missing
    // registration is reported only at execution and does not stop the next dispatch.
    cb.DispatchCompute(shader, shader->FindKernel("CSMissing"), 1, 1, 1);
    cb.DispatchCompute(shader, 0, &args, 0);
    Graphics::ExecuteCommandBuffer(cb);
    EXPECT_TRUE(log.Contains(LogType::Error, "'CSMissing' of compute shader 'Test/Run' is not registered"));
    EXPECT_EQ(runs, 2) << "the indirect dispatch ran its two groups";
    // A buffer released after recording is refused at execution.
    args.Release();
    runs = 0;
    CommandBuffer again("Again");
    ComputeBuffer live(4, 4, ComputeBufferType::IndirectArguments);
    again.DispatchCompute(shader, 0, &live, 0);
    live.Release();
    Graphics::ExecuteCommandBuffer(again);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "released"));
}

TEST_F(ComputeTest, KernelQueriesAndShaderJson) {
    Register("Test/Query", "CSMain", {8, 4, 2}, [](const ComputeKernelContext&) {});
    std::string error;
    ComputeShader* shader = ComputeShaderJson::Read(R"({"name": "Test/Query", "kernels": ["CSMain", "CSOther"]})", "fallback", error);
    ASSERT_NE(shader, nullptr) << error;
    // A kernel's index is its position in the JSON array.
    EXPECT_EQ(shader->FindKernel("CSOther"), 1);
    EXPECT_THROW(shader->FindKernel("CSNope"), ArgumentException);
    EXPECT_TRUE(shader->HasKernel("CSMain"));
    EXPECT_FALSE(shader->HasKernel("CSNope"));
    uint32_t x = 0, y = 0, z = 0;
    shader->GetKernelThreadGroupSizes(0, x, y, z);
    EXPECT_EQ((std::vector<uint32_t>{x, y, z}), (std::vector<uint32_t>{8, 4, 2}));
    shader->GetKernelThreadGroupSizes(1, x, y, z);
    // A kernel that is declared but not registered reports 1, 1, 1. The variables still hold 8, 4,
    // 2 from the previous call, so a query that wrote nothing would fail here.
    EXPECT_EQ((std::vector<uint32_t>{x, y, z}), (std::vector<uint32_t>{1, 1, 1}));
    EXPECT_THROW(shader->GetKernelThreadGroupSizes(2, x, y, z), IndexOutOfRangeException);
    // Without a name the fallback argument is used, and an empty kernel list is accepted.
    EXPECT_EQ(ComputeShaderJson::Read(R"({"kernels": []})", "Fallback", error)->name(), "Fallback");

    // Wrong root type, truncated text, a name that is not a string, kernels that are not an array,
    // then an empty, a duplicate and a non-string kernel name.
    for (const char* bad : {"[]", "{", R"({"name": 3})", R"({"kernels": "CSMain"})", R"({"kernels": [""]})", R"({"kernels": ["A", "A"]})", R"({"kernels": [1]})"}) {
        // Cleared each time so that every bad input has to produce its own message.
        error.clear();
        EXPECT_EQ(ComputeShaderJson::Read(bad, "x", error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace

namespace {

TEST_F(ComputeTest, AsyncComputeRunsOnTheComputeQueueInSubmissionOrder) {
    std::vector<std::string> order;
    Register("Test/Async", "CSNote", {1, 1, 1}, [&](const ComputeKernelContext& k) { order.push_back(std::to_string(k.Int("_Tag"))); });
    auto* shader = Object::Create<ComputeShader>("Test/Async", std::vector<std::string>{"CSNote"});
    // The tag is recorded in the command buffer, so each dispatch sees its own value although all
    // of them share one shader.
    auto tagged = [&](const std::string& name, int tag) {
        CommandBuffer cb(name);
        cb.SetComputeIntParam(shader, "_Tag", tag);
        cb.DispatchCompute(shader, 0, 1, 1, 1);
        return cb;
    };
    CommandBuffer draw("Draw");
    draw.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    RenderContext context;
    // A buffer containing a graphics command is rejected by both asynchronous entry points, at the
    // call itself.
    EXPECT_THROW(context.ExecuteCommandBufferAsync(draw), ArgumentException);
    EXPECT_THROW(Graphics::ExecuteCommandBufferAsync(draw), ArgumentException);

    // Without asynchronous compute on the device nothing runs, and the log says why.
    context.ExecuteCommandBufferAsync(tagged("Refused", 0));
    context.Submit();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "no asynchronous compute"));
    // The refused dispatch is still logged, under the queue it was meant for.
    EXPECT_EQ(FrameLog::instance().Filter("Refused", CommandOp::DispatchCompute).at(0)->queue, "Compute");

    DeviceFacts facts;
    facts.supportsAsyncCompute = true;
    // Device facts are global state, so Reset below must follow before any other test runs.
    SystemInfo::SetFacts(facts);
    FrameLog::instance().Clear();
    context.ExecuteCommandBuffer(tagged("First", 1));
    context.ExecuteCommandBufferAsync(tagged("Second", 2), ComputeQueueType::Background);
    context.ExecuteCommandBuffer(tagged("Third", 3));
    context.Submit();
    Graphics::ExecuteCommandBufferAsync(tagged("Fourth", 4));
    SystemInfo::Reset();
    // Asynchronous buffers keep their place among the graphics ones, and the direct Graphics call
    // comes after the context's submitted work.
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4"}));
    std::vector<std::string> queues;
    for (const FrameLogEntry* e : FrameLog::instance().Filter(CommandOp::DispatchCompute)) queues.push_back(e->buffer + ":" + e->queue);
    // The queue label depends on the call used; the Background queue type is logged as Compute
    // too.
    EXPECT_EQ(queues, (std::vector<std::string>{"First:Graphics", "Second:Compute", "Third:Graphics", "Fourth:Compute"}));
}

} // namespace
