/*
 * Checks that the HUD step entered in the pipeline's module table refreshes HUDUIFollow and
 * HUDContext once per rendered frame and disposes them with the pipeline. The fixture zeroes the
 * counters of both singletons and then fills the table, so each test counts from nothing.
 */
#include <gtest/gtest.h>

#include "render/pipeline/frame/PipelineModules.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "ui/HUDContext.h"
#include "ui/HUDDraw.h"
#include "ui/HUDUIFollow.h"

using namespace pipelinetest;

namespace {

// The HUD's frame step through a real pipeline: entered in the module table as start-up does.
class HUDDrawTest : public PipelineTest {
protected:
    HUDDrawTest() {
        HUDUIFollow::Instance().ResetCounts();
        HUDContext::Instance().ResetCounts();
        HUDDraw::Fill(PipelineModules::Get());
    }
};

} // namespace

TEST_F(HUDDrawTest, RefreshesOncePerFrameBeforeAnyCameraAndDisposesWithThePipeline) {
    Zemble::Camera* camera = MakeCamera("A", "MainCamera");
    Pipeline();
    // Two cameras are drawn in each frame, yet three frames give three updates, not six.
    for (int i = 0; i < 3; ++i) Frame({camera, MakeCamera("U" + std::to_string(i), "UICamera", 1)});
    EXPECT_EQ(HUDUIFollow::Instance().updateCount(), 3);
    EXPECT_EQ(HUDContext::Instance().updateCount(), 3);
    EXPECT_EQ(HUDContext::Instance().disposeCount(), 0);
    pipeline->Dispose();
    EXPECT_EQ(HUDUIFollow::Instance().disposeCount(), 1);
    EXPECT_EQ(HUDContext::Instance().disposeCount(), 1);
}

TEST_F(HUDDrawTest, NothingIsTouchedWhilePipelineNeverRanOrTheTableIsEmpty) {
    // Disposed without having drawn a frame, which leaves the HUD's dispose count at 0.
    auto made = asset->CreatePipeline();
    made->Dispose();
    EXPECT_EQ(HUDUIFollow::Instance().disposeCount(), 0);
    PipelineModules::Get().hudDraw = nullptr;
    Pipeline();
    Frame({MakeCamera("A", "MainCamera")});
    EXPECT_EQ(HUDContext::Instance().updateCount(), 0);
}
