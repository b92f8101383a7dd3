/*
 * Runs the two bounds-culling modules one camera step at a time and checks what they gather, when
 * results reach the entries and whom they tell. A walk collects entries into a job, a later frame
 * reads the results, and the walk in that frame tells the owners, so a change needs at least two
 * Frame calls to show. Both modules are singletons, which the fixture resets before and after each
 * test. Jobs run inline, except in the test that needs one to stay unfinished.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/Camera.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Modules;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// Counts calls instead of keeping a flag, so a repeated notification shows up as 2.
struct CullingTarget : ICulling {
    int in = 0, out = 0;
    void InVisible() override { ++in; }
    void OutVisible() override { ++out; }
};

// The returned cost is charged to the module's frame budget, on top of the 1 for the entry itself.
struct Observer : IBoundsCullingObserver {
    int32_t cost = 0;
    std::vector<std::pair<bool, int32_t>> calls;
    int32_t OnCullingInvoke(bool visible, int32_t index) override {
        calls.emplace_back(visible, index);
        return cost;
    }
};

// A main camera at the origin looking down +z (60 degrees, near 0.3, far 1000).
class BoundsCullingTest : public ::testing::Test {
protected:
    BoundsCullingTest() {
        PipelineReset::All();
        SceneObjBoundsCullings::ResetInstance();
        BoundsCullings::ResetInstance();
        // An inline job is finished before Frame returns, so the next Frame finds its results
        // without depending on worker timing.
        Zemble::Jobs::SetInlineMode(true);
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        modules = Zemble::Object::Create<ModulesSetting>();
        context = std::make_unique<PipelineContext>(asset.get());
        context->modulesSetting = modules.get();
        context->isMainCamera = true;
        camera = Zemble::GameObject::Create("Main Camera")->AddComponent<Zemble::Camera>();
        context->camera = camera.get();
        Cameras::SetCurrentCamera(*context);
        Cameras::currentCameraPosition = Vector3(0, 0, 0);
    }
    ~BoundsCullingTest() override {
        SceneObjBoundsCullings::ResetInstance();
        BoundsCullings::ResetInstance();
        context.reset();
        Zemble::Jobs::SetInlineMode(false);
        PipelineReset::All();
    }
    // One end-of-camera step; planes are worked out again for each.
    void Frame(IExecute& module, ProcessStep step = ProcessStep::CamerRenderEnd) {
        context->calculatedFlags = {};
        module.Execute(step, *context);
    }

    Ref<VeskRenderPipelineAsset> asset;
    Ref<ModulesSetting> modules;
    std::unique_ptr<PipelineContext> context;
    Ref<Zemble::Camera> camera;
};

// With no observer each entry costs 1, so a budget of 1000 splits the 2500 entries into walks of
// 1000, 1000 and 500. Only the third frame completes the walk and may start the job.
TEST_F(BoundsCullingTest, WalkGathersUnderBudgetAndGrowsResultsByDoubling) {
    BoundsCullings& m = BoundsCullings::Instance();
    modules->boundsCPUCulling.budgetPerFrame = 1000;
    for (int i = 0; i < 2500; ++i) m.AddCullingBounds(Vector3(0, 0, 10), Vector3(1, 1, 1), 30, 0.1f, nullptr, i);
    EXPECT_EQ(m.results.Length(), 2048);
    Frame(m);
    EXPECT_EQ(m.jobInfos.Length(), 1000);
    EXPECT_FALSE(m.isJobScheduled);
    Frame(m);
    EXPECT_EQ(m.jobInfos.Length(), 2000);
    EXPECT_EQ(m.results.Length(), 2048);
    Frame(m);
    EXPECT_TRUE(m.isJobScheduled) << "a complete walk runs the job";
    EXPECT_EQ(m.jobInfos.Length(), 2500);
    // The 2500 gathered entries no longer fit in 2048 results, so the array becomes twice the
    // gathered count, 5000. Neither registering the entries nor the unfinished walks made it grow.
    EXPECT_EQ(m.results.Length(), 5000);
    EXPECT_EQ(m.cursor, 0);
    Frame(m);  // collects, then starts the next walk
    EXPECT_EQ(m.jobInfos.Length(), 1000);
    for (const auto& e : m.entries) EXPECT_NE(e.state, SlotState::Free);
}

// The vector (1, 1, 1) is a half size: centred at z 1001 the box starts at 1000, just on the far
// plane, while at 1002 it starts at 1001 and is out. Distance is taken to the centre, since a box
// at 10 with limit 10 is hidden although its near face is at 9.
TEST_F(BoundsCullingTest, SceneObjectsFollowFrustumAndDistance) {
    SceneObjBoundsCullings& m = SceneObjBoundsCullings::Instance();
    struct Case {
        Vector3 center;
        float maxDistance;
        bool visible;
    } cases[] = {
        {{0, 0, 10}, -1.0f, true},    // no distance limit: only the frustum decides
        {{0, 0, 500}, -1.0f, true},
        {{0, 0, 10}, 5.0f, false},    // beyond its distance
        {{0, 0, 10}, 10.0f, false},   // at exactly the distance counts as beyond
        {{0, 0, 10}, 10.5f, true},
        {{0, 0, -10}, -1.0f, false},  // behind the camera
        {{0, 0, 1001}, -1.0f, true},  // its near face touches the far plane from inside
        {{0, 0, 1002}, -1.0f, false},
    };
    // Sized once before registering, because the module is given pointers to the elements and a
    // growing vector would move them.
    std::vector<CullingTarget> targets(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        m.AddCullingBounds(cases[i].center, Vector3(1, 1, 1), &targets[i], cases[i].maxDistance);
    Frame(m);  // walk and job
    for (const auto& t : targets) EXPECT_EQ(t.in + t.out, 0) << "nothing told before the results";
    Frame(m);  // results, then the walk tells the owners
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(m.entries[i].isVisible, cases[i].visible) << i;
        // Entries count as visible from the start, so only a change to hidden is reported and a
        // visible box hears nothing.
        EXPECT_EQ(targets[i].out, cases[i].visible ? 0 : 1) << i;
        EXPECT_EQ(targets[i].in, 0) << i;
    }
    // Coming back into view is told once.
    m.UpdateCullingBounds(5, Vector3(0, 0, 20), Vector3(1, 1, 1), -1.0f);
    // The job already run still used the old box. The first frame therefore reads hidden again and
    // gathers the new box, the second tells the owner, and the third shows that it is not told
    // twice.
    Frame(m);
    Frame(m);
    Frame(m);
    EXPECT_EQ(targets[5].in, 1);
    EXPECT_EQ(targets[5].out, 1);
}

TEST_F(BoundsCullingTest, ResultsOfRemovedOrReRegisteredSlotsAreIgnored) {
    SceneObjBoundsCullings& m = SceneObjBoundsCullings::Instance();
    CullingTarget a, b, c;
    const int32_t behind = m.AddCullingBounds(Vector3(0, 0, -10), Vector3(1, 1, 1), &a, -1.0f);
    const int32_t other = m.AddCullingBounds(Vector3(0, 0, -10), Vector3(1, 1, 1), &b, -1.0f);
    Frame(m);  // both in the job, both found hidden
    m.RemoveCullingBounds(behind);
    m.RemoveCullingBounds(other);
    // Slots 0 and 1 were freed in that order and the free list works as a stack, so slot 1 comes
    // back first. The finished job still holds a hidden result for it, which must not reach the
    // new owner c.
    EXPECT_EQ(m.AddCullingBounds(Vector3(0, 0, 10), Vector3(1, 1, 1), &c, -1.0f), other) << "last freed first";
    Frame(m);
    Frame(m);
    EXPECT_EQ(a.out + b.out + c.out, 0) << "the old job's results belong to nobody now";
    EXPECT_TRUE(m.entries[size_t(other)].isVisible);
    EXPECT_EQ(m.entries[size_t(behind)].state, SlotState::Free);
    // Indexes outside the list are ignored; the free list keeps just the one slot left from the
    // removals above.
    m.RemoveCullingBounds(-1);
    m.RemoveCullingBounds(99);
    EXPECT_EQ(m.freeIndices.size(), 1u);
}

TEST_F(BoundsCullingTest, SwitchOffOtherCamerasAndStepsDoNothing) {
    SceneObjBoundsCullings& s = SceneObjBoundsCullings::Instance();
    BoundsCullings& b = BoundsCullings::Instance();
    CullingTarget t;
    s.AddCullingBounds(Vector3(0, 0, 10), Vector3(1, 1, 1), &t, -1.0f);
    b.AddCullingBounds(Vector3(0, 0, 10), Vector3(1, 1, 1), 30, 0.1f, nullptr, 0);
    // Every step listed here must leave the modules idle; CamerRenderEnd, the default of Frame, is
    // the one they work on.
    for (ProcessStep step : {ProcessStep::MonitorRenderBegin, ProcessStep::CameraRenderBegin, ProcessStep::CamerRender,
                             ProcessStep::MonitorRenderEnd}) {
        Frame(s, step);
        Frame(b, step);
    }
    context->isMainCamera = false;
    context->isSceneCamera = true;
    Frame(s);
    Frame(b);
    // The main camera is restored first, so that the switches alone keep the next two frames idle.
    context->isMainCamera = true;
    context->isSceneCamera = false;
    modules->sceneObjBoundsCullingSetting.useBoundsCulling = false;
    modules->boundsCPUCulling.useBoundsCpuCulling = false;
    Frame(s);
    Frame(b);
    EXPECT_EQ(s.jobInfos.Length() + b.jobInfos.Length(), 0);
    EXPECT_EQ(s.entries[0].state, SlotState::Using);
    EXPECT_EQ(b.entries[0].state, SlotState::Using);
    modules->sceneObjBoundsCullingSetting.useBoundsCulling = true;
    // The same entry is gathered once the switch is back on, which proves that the setup was able
    // to work all along.
    Frame(s);
    EXPECT_EQ(s.entries[0].state, SlotState::CullJobing);
}

TEST_F(BoundsCullingTest, ScreenSizeBeyondNearAndObserverCostsChargeTheBudget) {
    BoundsCullings& m = BoundsCullings::Instance();
    Observer o;
    o.cost = 100;
    // Small boxes far away, all beyond their near distance: every one is found hidden.
    for (int i = 0; i < 6; ++i) m.AddCullingBounds(Vector3(0, 0, 200), Vector3(0.1f, 0.1f, 0.1f), 30, 0.1f, &o, 10 + i);
    // As small as the other six, but 20 is within its near distance of 30, so its size does not
    // hide it. It never changes state, and its index 99 never shows up among the calls.
    const int32_t near = m.AddCullingBounds(Vector3(0, 0, 20), Vector3(0.1f, 0.1f, 0.1f), 30, 0.1f, &o, 99);
    Frame(m);
    Frame(m);  // results; the walk tells each observer, at a cost of 100 each
    EXPECT_EQ(o.calls.size(), 6u);
    EXPECT_EQ(o.calls[0], std::make_pair(false, 10));
    EXPECT_TRUE(m.entries[size_t(near)].isVisible) << "within the near distance";
    // Back within the near distance: each change now costs the observer's 100, so with a budget
    // of 250 a frame gathers three entries (101 + 101, then the one that exhausts it).
    for (int i = 0; i < 6; ++i) m.UpdateCullingBounds(i, Vector3(0, 0, 20), Vector3(0.1f, 0.1f, 0.1f), 30, 0.1f);
    modules->boundsCPUCulling.budgetPerFrame = 250;
    o.calls.clear();
    Frame(m);  // old results (still hidden), nothing to tell: the whole walk, a job with the new boxes
    ASSERT_TRUE(m.isJobScheduled);
    EXPECT_TRUE(o.calls.empty());
    // The budget is compared with what is already spent, not with the next entry's cost: 202 is
    // below 250, so a third entry is still taken and the total reaches 303.
    Frame(m);
    ASSERT_EQ(o.calls.size(), 3u);
    EXPECT_EQ(o.calls[2], std::make_pair(true, 12));
    EXPECT_EQ(m.jobInfos.Length(), 3);
    Frame(m);
    EXPECT_EQ(o.calls.size(), 6u);
    EXPECT_FALSE(m.isJobScheduled);
    // Only the seventh entry is left; it has nothing to tell and costs 1, so the walk completes
    // and the job gets all 7.
    Frame(m);
    EXPECT_TRUE(m.isJobScheduled);
    EXPECT_EQ(m.jobInfos.Length(), 7);
}

// Every worker is kept busy, so the culling job waits in the queue.
struct Blocker {
    std::atomic<bool>* release;
    void Execute() {
        while (!release->load()) {
        }
    }
};

TEST_F(BoundsCullingTest, AFrameWhoseJobStillRunsIsSkipped) {
    // Run inline, a Blocker would spin on the test's own thread and release would never be set.
    Zemble::Jobs::SetInlineMode(false);
    SceneObjBoundsCullings& m = SceneObjBoundsCullings::Instance();
    CullingTarget t;
    m.AddCullingBounds(Vector3(0, 0, -10), Vector3(1, 1, 1), &t, -1.0f);
    // Static, so the flag outlives the test body; it must therefore be set back to false by hand
    // on each run.
    static std::atomic<bool> release{false};
    release = false;
    std::vector<Zemble::JobHandle> blockers;
    for (int i = 0; i < Zemble::Jobs::WorkerCount(); ++i) blockers.push_back(Zemble::Jobs::Schedule(Blocker{&release}));
    Frame(m);
    ASSERT_TRUE(m.isJobScheduled);
    ASSERT_FALSE(m.jobHandle.IsCompleted());
    Frame(m);
    EXPECT_EQ(m.entries[0].state, SlotState::CullJobing) << "the frame was skipped";
    EXPECT_EQ(t.out, 0);
    release = true;
    // Workers must be free before the culling job can run, and that job must be complete before
    // the next Frame, or that frame would be skipped too.
    for (auto& h : blockers) h.Complete();
    m.jobHandle.Complete();
    Frame(m);
    EXPECT_FALSE(m.entries[0].isVisible);
    EXPECT_EQ(t.out, 1);
}

TEST_F(BoundsCullingTest, DisposeKeepsEntriesAndLeavesTheSteps) {
    SceneObjBoundsCullings& m = SceneObjBoundsCullings::Instance();
    m.AddCullingBounds(Vector3(0, 0, 10), Vector3(1, 1, 1), nullptr, -1.0f);
    Frame(m);
    m.Dispose();
    EXPECT_FALSE(m.results.IsCreated());
    // Entries survive Dispose, so indexes held by owners still fit after a new Initialize.
    EXPECT_EQ(m.entries.size(), 1u);
    for (const auto& item : Executers::Instance().items()) EXPECT_NE(item.executer, &m);
    // Frame calls Execute directly rather than through Executers, so this checks the module's own
    // guard and not just its removal from the list.
    Frame(m);  // not initialised: nothing
    m.Initialize();
    EXPECT_TRUE(m.results.IsCreated());
}

} // namespace
