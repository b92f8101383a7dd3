// The guide mask as its camera's image effect, through a real pipeline frame.
#include <gtest/gtest.h>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/settings/PipelineOptimizeSetting.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "ui/GuideMask.h"
#include "ui/GuideMaskPass.h"

namespace {

using namespace Vesk::Rendering::SRP;
using Zemble::Ref;

class GuideMaskFrameTest : public pipelinetest::PipelineTest {};

// The mask sits on the camera's own object, which gives it an image pass and one entry in
// Features. The test then follows that entry through enabling, disabling and destruction, checking
// both the list and the blits of a rendered frame.
TEST_F(GuideMaskFrameTest, OnACameraTheFrameGoesThroughTheMaskWhileEnabled) {
    asset->builtinResources = Ref<PipelineResources>(PipelineResources::CreateDefault());
    asset->optimizeSetting = Ref<PipelineOptimizeSetting>(Zemble::Object::Create<PipelineOptimizeSetting>());
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    Ref<Zemble::Material> material(Zemble::Material::Create(Zemble::Shader::Create("UI/GuideMask")));
    GuideMask* mask = main->gameObject()->AddComponent<GuideMask>();
    mask->maskMaterial = material;
    ASSERT_NE(mask->imagePass(), nullptr);
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    EXPECT_EQ(Features::Instance().items()[0].camera.get(), main);
    EXPECT_EQ(Features::Instance().items()[0].passEvent, PassEvent::AfterRenderingPostProcessing);

    Pipeline();
    Frame({main});
    auto& log = Zemble::FrameLog::instance();
    const auto blits = log.Filter("Guide Mask", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 1u) << log.Dump();
    EXPECT_EQ(blits[0]->shader, "UI/GuideMask");

    // Disabling takes the entry out at once, with no frame in between. The log is cleared before
    // the second frame because it still holds the first frame's blit.
    mask->SetEnabled(false);
    EXPECT_TRUE(Features::Instance().items().empty());
    log.Clear();
    Frame({main});
    EXPECT_TRUE(log.Filter("Guide Mask", Zemble::CommandOp::Blit).empty());

    // Enabled again first, so that the empty list below can only come from the destruction and not
    // from the earlier disabling.
    mask->SetEnabled(true);
    Zemble::Object::DestroyImmediate(mask);
    EXPECT_TRUE(Features::Instance().items().empty()) << "a destroyed mask takes its pass along";
}

// There is no camera on this object, so the mask makes no pass and registers nothing.
TEST_F(GuideMaskFrameTest, AMaskOnAUIObjectIsNoCameraEffect) {
    GuideMask* mask = Zemble::GameObject::Create("Mask")->AddComponent<GuideMask>();
    EXPECT_EQ(mask->imagePass(), nullptr);
    EXPECT_TRUE(Features::Instance().items().empty());
}

} // namespace
