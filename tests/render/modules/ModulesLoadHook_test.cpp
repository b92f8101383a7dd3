/*
 * Checks that the pipeline engine carries the module singletons through their life: loading the
 * application initialises the scheduler and the loaders, frame steps tick the scheduler and run
 * its coroutines, and disposing the engine shuts both down. The load hook has to run on the
 * modules before the engine loads. The fixture resets the pipeline on both sides of the test
 * because these objects are shared.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "render/modules/Loaders.h"
#include "render/modules/ModulesLoadHook.h"
#include "render/modules/SRPScheduler.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "support/LogCapture.h"

using Vesk::Rendering::SRP::PipelineModules;
using Vesk::Rendering::SRP::PipelineReset;
using Vesk::Rendering::SRP::SRPEngine;
using Vesk::Rendering::SRP::Modules::Loaders;
using Vesk::Rendering::SRP::Modules::ModulesLoadHook;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

namespace {

class ModulesLoadHookTest : public ::testing::Test {
protected:
    ModulesLoadHookTest() {
        Zemble::Application::SetIsPlaying(true);
        PipelineReset::All();
    }
    ~ModulesLoadHookTest() override {
        // Disposing in play mode calls the host's stop function, so the host is cleared only
        // afterwards.
        SRPScheduler::Instance().Dispose();
        SRPScheduler::SetRoutineHost(nullptr, nullptr);
        PipelineReset::All();
    }
    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
};

} // namespace

TEST_F(ModulesLoadHookTest, ThePipelineEngineStartsTicksAndStopsTheScheduler) {
    ModulesLoadHook::Run(PipelineModules::Get());
    SRPEngine::OnApplicationLoad();
    ASSERT_NE(Zemble::GameObject::Find("SRPEngine"), nullptr);
    EXPECT_TRUE(SRPScheduler::Instance().IsInitialized());
    EXPECT_TRUE(Loaders::Instance().isInitialized());
    int ticks = 0;
    SRPScheduler::Instance().AddFrameListener([&] { ++ticks; });
    frames.Step(2);
    // Adaptive performance listens too; the listener above ran once per frame.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(SRPScheduler::Instance().FrameListenerCount(), 2);

    int ran = 0;
    // The counter is passed as a parameter because parameters are copied into the coroutine frame,
    // whereas captures would stay in the lambda object.
    auto routine = [](int* count) -> Zemble::Coroutine {
        ++*count;
        co_return;
    };
    EXPECT_TRUE(SRPScheduler::Instance().RunCoroutine(routine(&ran)));
    frames.Step();
    EXPECT_EQ(ran, 1);

    SRPEngine::DisposeEngine();
    EXPECT_FALSE(SRPScheduler::Instance().IsInitialized());
    EXPECT_FALSE(Loaders::Instance().isInitialized());
    frames.Step();
    // Two ticks from the first step and one from the coroutine's frame; the frame after the
    // disposal adds none.
    EXPECT_EQ(ticks, 3);
}
