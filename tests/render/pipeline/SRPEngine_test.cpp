/*
 * Follows SRPEngine through start, running frames and stop, with test callbacks placed in the
 * PipelineModules hooks. RecordLifecycles writes the hook calls to one list, so that their order
 * can be compared as a whole. Other tests step frames to see when the scheduler ticks and
 * coroutines run, check which assets an unload destroys, and follow the installed pipeline asset
 * across a stop and a new start.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "render/pipeline/driver/AdaptivePerformances.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;

namespace {

class SRPEngineTest : public PipelineTest {
protected:
    std::vector<std::string> calls;
    void RecordLifecycles() {
        PipelineModules& m = PipelineModules::Get();
        // The name is captured by copy because the parameter is gone by the time a hook runs. The
        // hooks also capture this, so they are valid only while the fixture lives.
        auto fill = [&](PipelineModules::Lifecycle& l, const std::string& name) {
            l.initialize = [this, name] {
                // The registries come first, adaptive performance last.
                EXPECT_TRUE(Executers::Instance().isInitialized());
                EXPECT_TRUE(Features::Instance().isInitialized());
                calls.push_back("init " + name);
            };
            // Features must still be up at this point, so a module can reach it while cleaning up,
            // whereas adaptive performance must already be gone.
            l.dispose = [this, name] {
                EXPECT_TRUE(Features::Instance().isInitialized());
                EXPECT_FALSE(AdaptivePerformances::Instance().isInitialized());
                calls.push_back("dispose " + name);
            };
        };
        fill(m.Loaders, "Loaders");
        fill(m.Effects, "Effects");
        fill(m.BoundsCullings, "BoundsCullings");
        fill(m.SceneObjBoundsCullings, "SceneObjBoundsCullings");
        fill(m.SRPActors, "SRPActors");
        fill(m.GPUInstances, "GPUInstances");
        fill(m.SRPScheduler, "SRPScheduler");
        fill(m.LODs, "LODs");
        fill(m.Terrains, "Terrains");
        fill(m.Clusters, "Clusters");
        // Adaptive performance has no Lifecycle here: its start shows as a listener being added,
        // its end as a call of the returned function. The listener itself is dropped and never
        // called.
        m.addFrameListener = [this](std::function<void()>) -> std::function<void()> {
            calls.push_back("init AdaptivePerformances");
            return [this] { calls.push_back("dispose AdaptivePerformances"); };
        };
    }
};

} // namespace

TEST_F(SRPEngineTest, StartAndStopInTheirOrders) {
    RecordLifecycles();
    SRPEngine::StartUpEngine();
    SRPEngine::StartUpEngine();  // a second start does nothing
    EXPECT_TRUE(SRPEngine::isEngineRunning());
    // A second run of the hooks would lengthen the list, so the exact comparison also covers the
    // repeated start.
    EXPECT_EQ(calls, (std::vector<std::string>{"init Loaders", "init Effects", "init BoundsCullings", "init SceneObjBoundsCullings",
                                               "init SRPActors", "init GPUInstances", "init SRPScheduler", "init LODs",
                                               "init Terrains", "init Clusters", "init AdaptivePerformances"}));
    calls.clear();
    // Both overrides are moved away from 0 and -1, so the checks after the stop show a real reset
    // and not untouched values.
    MsaaControl::SetMainCameraOverrideMsaaSamples(4);
    QualitySettingOverride::SetOverrideSupportShadow(1);
    SRPEngine::DisposeEngine();
    EXPECT_FALSE(SRPEngine::isEngineRunning());
    // Not a plain reversal of the start: SRPActors, started fifth, outlasts Effects and both
    // culling modules, and only Loaders goes after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"dispose AdaptivePerformances", "dispose Clusters", "dispose Terrains", "dispose LODs",
                                               "dispose SRPScheduler", "dispose GPUInstances", "dispose SceneObjBoundsCullings",
                                               "dispose BoundsCullings", "dispose Effects", "dispose SRPActors", "dispose Loaders"}));
    EXPECT_FALSE(Features::Instance().isInitialized());
    EXPECT_FALSE(Executers::Instance().isInitialized());
    EXPECT_EQ(MsaaControl::mainCameraOverrideSamples, 0);
    EXPECT_EQ(QualitySettingOverride::supportShadowOverride, -1);
    EXPECT_FALSE(Zemble::FrameLog::instance().Filter("ClearColor").empty());
}

TEST_F(SRPEngineTest, OneEngineObjectThatTicksTheSchedulerAndHostsRoutines) {
    int ticks = 0;
    bool hosted = false;
    PipelineModules::Get().schedulerTick = [&] { ++ticks; };
    PipelineModules::Get().setRoutineHost = [&](PipelineModules::RoutineRunner runner, PipelineModules::RoutineStopAll) {
        hosted = bool(runner);
    };
    // Created before the load so that the engine has an object to adopt. CreateInstance then runs
    // on top of the load, and the instance must still sit on this object.
    Zemble::GameObject* existing = Zemble::GameObject::Create("SRPEngine");
    SRPEngine::OnApplicationLoad();
    SRPEngine::CreateInstance();
    ASSERT_NE(SRPEngine::Instance(), nullptr);
    EXPECT_EQ(SRPEngine::Instance()->gameObject(), existing) << "the object of that name is reused";
    EXPECT_TRUE(hosted);
    frames.Step(3);
    EXPECT_EQ(ticks, 3);
    SRPEngine::DisposeEngine();
    frames.Step();
    EXPECT_EQ(ticks, 3) << "a stopped engine does not tick";
    int ran = 0;
    // The counter is passed as a parameter because a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object, which would have to outlive the routine.
    auto routine = [](int* count) -> Zemble::Coroutine {
        ++*count;
        co_return;
    };
    // Stopping the engine leaves its object in place, so a routine is still hosted and runs
    // although ticking has ended.
    SRPEngine::ExecuteStartCoroutine(routine(&ran));
    frames.Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(SRPEngineTest, WithoutTheObjectRoutinesDoNothing) {
    int ran = 0;
    auto routine = [](int* count) -> Zemble::Coroutine {
        ++*count;
        co_return;
    };
    // Neither OnApplicationLoad nor CreateInstance was called, so there is no host. The count can
    // stay 0 only because calling the lambda does not yet run the routine's body.
    EXPECT_FALSE(SRPEngine::ExecuteStartCoroutine(routine(&ran)));
    SRPEngine::ExecuteStopAllCoroutines();
    frames.Step();
    EXPECT_EQ(ran, 0);
}

TEST_F(SRPEngineTest, AssetSetsUnloadBySceneOrAll) {
    auto* kept = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    auto* scene = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    auto* removed = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    // A Ref tests false once its object is destroyed, so the outcome can be checked where a raw
    // pointer would dangle.
    Zemble::Ref<Zemble::Texture2D> keptRef(kept), sceneRef(scene), removedRef(removed);
    SRPEngine::AddAsset(kept, false);
    SRPEngine::AddAsset(scene, true);
    SRPEngine::AddAsset(removed, true);
    SRPEngine::RemoveAsset(removed);
    SRPEngine::OnPrepareChangeScene();
    EXPECT_FALSE(sceneRef);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(removedRef) << "removed before the change";
    EXPECT_EQ(SRPEngine::assetCount(), 1u);
    // Added back so that the full unload meets one asset in each set: kept in the lasting one,
    // removed in the scene one.
    SRPEngine::AddAsset(removed, true);
    SRPEngine::UnloadAllAssets();
    EXPECT_FALSE(keptRef);
    EXPECT_FALSE(removedRef);
    EXPECT_EQ(SRPEngine::assetCount() + SRPEngine::sceneAssetCount(), 0u);
}

TEST_F(SRPEngineTest, DisposeThenReinstallTheAsset) {
    Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
    SRPEngine::OnApplicationLoad();
    EXPECT_EQ(SRPEngine::pipelineAsset(), asset);
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    frames.Step();
    auto* first = dynamic_cast<VeskRenderPipeline*>(Zemble::RenderPipelineManager::currentPipeline());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isInitialized());
    SRPEngine::DisposeEngine();
    EXPECT_EQ(Zemble::GraphicsSettings::renderPipelineAsset(), asset);
    frames.Step();
    // Fetched afresh, because the pipeline seen before the stop must not be relied on after it.
    // The later start initialises this same object on the next frame, with no need to install the
    // asset again.
    auto* second = dynamic_cast<VeskRenderPipeline*>(Zemble::RenderPipelineManager::currentPipeline());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isInitialized()) << "black until the engine starts again";
    SRPEngine::StartUpEngine();
    frames.Step();
    EXPECT_TRUE(second->isInitialized());
    (void)camera;
}
