/*
 * Checks what culling works from: the Hi-Z pyramid built from the camera's depth map, the uniforms
 * that culling dispatches read, the CPU visibility tests and the setting records. The pyramid
 * tests publish a known depth pattern as the global depth texture, call Generate, which records
 * through the Cullings singleton and submits, and then read texels or the frame log. The uniform
 * tests extend the same fixture, because the Hi-Z switch depends on whether a pyramid exists.
 * Tests that change the device facts do so before the call under test, and the fixture resets
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/modules/culling/Cullings.h"
#include "render/modules/culling/GPUCullingUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/settings/ClusterSetting.h"
#include "render/pipeline/settings/CullingSetting.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineDataTypes.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/ProcessStep.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Culling;
using Zemble::Vector3;
using Zemble::Vector4;

namespace {

class HizTest : public ::testing::Test {
protected:
    // Shared state is reset first: the global depth texture is set at the end and would be lost if
    // the shader globals were reset after it. The pyramid starts at 256 x 128, half the size of
    // the depth map in each direction, so one texel of level 0 stands over a 2 x 2 block of depth
    // texels.
    HizTest() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().Reset();
        Zemble::Shader::ResetGlobals();
        Zemble::SystemInfo::Reset();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        PipelineReset::All();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<CullingSetting>();
        setting->hiz.useHiz = true;
        setting->hiz.hizResolution = HizResolution::SIZE_256_128;
        setting->hiz.genHizMipmapCS = Zemble::Object::Create<Zemble::ComputeShader>(
            std::string(HizGenerator::kKernelShader), std::vector<std::string>{HizGenerator::kKernelLevel0, HizGenerator::kKernelLevel});
        context = std::make_unique<PipelineContext>(asset);
        context->cullingSetting = setting.get();
        auto* go = Zemble::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Zemble::Camera>();
        context->camera = camera.get();
        context->isMainCamera = true;
        context->renderContext = &renderContext;
        // A 512 x 256 depth map with a pattern that differs inside every 2 x 2 block.
        depth = Zemble::Object::Create<Zemble::RenderTexture>(512, 256, 0, Zemble::RenderTextureFormat::RFloat);
        depth->Create();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) depth->StoreTexel(x, y, Zemble::Color(DepthValue(x, y), 0, 0, 0));
        Zemble::Shader::SetGlobalTexture(Zemble::PropertyId("_CameraDepthTexture"), depth.get());
    }
    // The generator belongs to the Cullings singleton and outlives the test, so its textures are
    // given back before the device is reset. The facts and globals are reset too, or a device
    // limit set by one test would carry over into the next.
    ~HizTest() override {
        generator().ReleaseTextures();
        context.reset();
        PipelineReset::All();
        Zemble::SystemInfo::Reset();
        Zemble::Shader::ResetGlobals();
        Zemble::GraphicsDevice::current().Reset();
        Zemble::FrameLog::instance().Clear();
    }
    // Neighbouring texels differ by 7 steps in x and 13 in y, modulo 97. The block at the origin
    // holds 0, 7, 13 and 20 over 97, so its farthest depth is 20 / 97, about 0.206, and picking
    // any other texel of the block gives a clearly different result.
    static float DepthValue(int x, int y) { return float((x * 7 + y * 13) % 97) / 97.0f; }
    static HizGenerator& generator() { return Cullings::Instance().hizGenerator; }
    // The submit is part of the helper because GenerateHiZ records commands; the pyramid's texels
    // are there to read once those have run.
    void Generate() {
        Cullings::Instance().GenerateHiZ(*context);
        renderContext.Submit();
    }
    // Takes away random writes for both single-channel float formats, so changing from one to the
    // other is no way out and the generator has to blit. The current facts are read, changed and
    // written back whole, which keeps the others as they were.
    void WithoutLoadStoreFormats() {
        Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
        facts.unsupportedLoadStoreFormats = {Zemble::RenderTextureFormat::RHalf, Zemble::RenderTextureFormat::RFloat};
        Zemble::SystemInfo::SetFacts(facts);
    }
    // Collects the group counts of the pyramid's dispatches in order, which should be one entry
    // per level. An empty result means the compute path did not run, and the blit tests use it
    // that way.
    std::vector<std::string> DispatchGroups() {
        std::vector<std::string> groups;
        for (const Zemble::FrameLogEntry* e : Zemble::FrameLog::instance().Filter("Hiz-GenMipMap(GPUDriven)", Zemble::CommandOp::DispatchCompute)) {
            EXPECT_TRUE(e->error.empty()) << e->Describe();
            for (const std::string& v : e->values)
                if (v.rfind("groups=", 0) == 0) groups.push_back(v.substr(7));
        }
        return groups;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Zemble::RenderContext renderContext;
    VeskRenderPipelineAsset* asset = nullptr;
    Zemble::Ref<CullingSetting> setting;
    std::unique_ptr<PipelineContext> context;
    Zemble::Ref<Zemble::Camera> camera;
    Zemble::Ref<Zemble::RenderTexture> depth;
};

TEST(HizLevels, LevelCountFollowsResolutionAndIsCappedByMaxMipmapCount) {
    struct Row {
        HizResolution resolution;
        int maxMipmapCount;
        int width, height, levels;
    } rows[] = {
        {HizResolution::SIZE_1024_512, 9, 1024, 512, 5}, {HizResolution::SIZE_512_256, 9, 512, 256, 4},
        {HizResolution::SIZE_256_128, 9, 256, 128, 3},   {HizResolution::SIZE_256_128, 2, 256, 128, 2},
        {HizResolution(7), 9, 1024, 512, 5},
    };
    // Each level halves the one above, and the uncapped counts all end at a height of 32: 128, 64,
    // 32 makes three levels, and 512 takes five. The cap cuts the 256 x 128 case to two. The value
    // 7 is not a known resolution and is treated as 1024 x 512.
    for (const Row& r : rows) {
        HizSetting s;
        s.hizResolution = r.resolution;
        s.maxMipmapCount = r.maxMipmapCount;
        auto size = HizGenerator::LevelZeroSize(s);
        EXPECT_EQ(size.first, r.width);
        EXPECT_EQ(size.second, r.height);
        EXPECT_EQ(HizGenerator::LevelCount(s, size.second), r.levels) << r.width << " cap " << r.maxMipmapCount;
    }
}

TEST_F(HizTest, ComputePathReducesEveryLevelFromTheOneAboveToTheFarthestDepth) {
    Generate();
    ASSERT_TRUE(generator().hizTexture);
    Zemble::RenderTexture& hiz = *generator().hizTexture;
    EXPECT_EQ(hiz.name(), "hizMipmap");
    EXPECT_TRUE(hiz.enableRandomWrite());
    EXPECT_EQ(hiz.format(), Zemble::RenderTextureFormat::RHalf);
    ASSERT_EQ(hiz.mipmapCount(), 3);
    // The compute path writes each level in place and needs no scratch texture.
    EXPECT_FALSE(generator().pingPongTexture);
    EXPECT_EQ(context->hiZTexture, &hiz);
    // Level L holds the farthest of the (2^(L+1))^2 depth texels below it (RHalf keeps the
    // pattern's values to about 1e-3).
    for (int level = 0; level < 3; ++level) {
        // Width of the depth block under one texel: 2 for level 0, 4 for level 1 and 8 for level
        // 2. The loops step by 5 and 3 to check a spread of texels, and the expected value comes
        // from the depth pattern itself, so an error in one level cannot hide behind the same
        // error in the level above.
        const int block = 2 << level;
        for (int y = 0; y < hiz.MipHeight(level); y += 5) {
            for (int x = 0; x < hiz.MipWidth(level); x += 3) {
                float farthest = 0;
                for (int sy = 0; sy < block; ++sy)
                    for (int sx = 0; sx < block; ++sx) farthest = std::max(farthest, DepthValue(x * block + sx, y * block + sy));
                ASSERT_NEAR(hiz.LoadTexel(x, y, 0, level).r, farthest, 2e-3) << "level " << level << " at " << x << "," << y;
            }
        }
    }
    // A group covers 32 x 16 texels. Level 0 at 256 x 128 needs 8 x 8 groups, level 1 at 128 x 64
    // needs 4 x 4, and level 2 at 64 x 32 needs 2 x 2.
    EXPECT_EQ(DispatchGroups(), (std::vector<std::string>{"8x8x1", "4x4x1", "2x2x1"}));
}

// The log entry names the queue a dispatch ran on, so the first dispatch is enough to see that the
// work moved to the compute queue.
TEST_F(HizTest, AsyncComputeQueueRunsThePyramidWhenTheDeviceHasOne) {
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.supportsAsyncCompute = true;
    Zemble::SystemInfo::SetFacts(facts);
    Generate();
    auto dispatches = Zemble::FrameLog::instance().Filter("Hiz-GenMipMap(GPUDriven)", Zemble::CommandOp::DispatchCompute);
    ASSERT_FALSE(dispatches.empty());
    EXPECT_EQ(dispatches.front()->queue, Zemble::GraphicsDevice::kComputeQueue);
}

TEST_F(HizTest, WithoutLoadStoreFormatsTheBlitPathUsesTheScratchTexture) {
    WithoutLoadStoreFormats();
    Generate();
    ASSERT_TRUE(generator().hizTexture && generator().pingPongTexture);
    EXPECT_FALSE(generator().hizTexture->enableRandomWrite());
    EXPECT_EQ(generator().pingPongTexture->name(), "hizPingPong");
    EXPECT_TRUE(DispatchGroups().empty());
    auto blits = Zemble::FrameLog::instance().Filter("Hiz-GenMipMap", Zemble::CommandOp::Blit);
    std::vector<int> passes;
    for (auto* e : blits) passes.push_back(e->pass);
    // Level 0 takes one blit with pass 0. Each of the two levels below takes a pair, passes 1 and
    // 2, going through the scratch texture, which gives 1 + 2 * 2 = 5 blits.
    EXPECT_EQ(passes, (std::vector<int>{0, 1, 2, 1, 2}));
}

// The blit shader's CPU programs build the same pyramid as the kernels, through the scratch
// texture, and nothing falls back to a copy.
TEST_F(HizTest, BlitPathReducesEveryLevelLikeTheKernels) {
    WithoutLoadStoreFormats();
    // Texels are compared here and not just the blits logged, so the device has to run the blit
    // shader's CPU programs. The passes are added in the order of kBlitPasses, since the blits
    // select them by number.
    Zemble::GraphicsDevice::current().SetRasterization(true);
    Zemble::Shader* blit = Zemble::Shader::Create(HizGenerator::kBlitShader);
    std::vector<Zemble::ShaderPass> passes;
    for (const char* name : HizGenerator::kBlitPasses) passes.push_back(Zemble::ShaderPass{name, {}, 0, {}});
    blit->SetPasses(std::move(passes));
    setting->hiz.genHizMipmap = blit;
    Generate();
    ASSERT_TRUE(generator().hizTexture && generator().pingPongTexture);
    Zemble::RenderTexture& hiz = *generator().hizTexture;
    EXPECT_FALSE(hiz.enableRandomWrite());
    ASSERT_EQ(hiz.mipmapCount(), 3);
    for (int level = 0; level < 3; ++level) {
        const int block = 2 << level;
        for (int y = 0; y < hiz.MipHeight(level); y += 5) {
            for (int x = 0; x < hiz.MipWidth(level); x += 3) {
                float farthest = 0;
                for (int sy = 0; sy < block; ++sy)
                    for (int sx = 0; sx < block; ++sx) farthest = std::max(farthest, DepthValue(x * block + sx, y * block + sy));
                ASSERT_NEAR(hiz.LoadTexel(x, y, 0, level).r, farthest, 2e-3) << "level " << level << " at " << x << "," << y;
            }
        }
    }
    // A pass without a CPU program would be reported in the log. Checking the messages rules out
    // texels that came from anything but the real passes.
    for (const std::string& message : log.Messages()) EXPECT_EQ(message.find("No shader program"), std::string::npos) << message;
}

TEST_F(HizTest, GPUDrivenOffAlsoTakesTheBlitPath) {
    // The device could run the kernels here; the setting alone is enough to choose the blits.
    setting->hiz.isGPUDriven = false;
    Generate();
    EXPECT_TRUE(generator().pingPongTexture);
    EXPECT_TRUE(DispatchGroups().empty());
}

TEST_F(HizTest, ResolutionChangeRebuildsInTheSameFrameAndOffReleasesBoth) {
    Generate();
    // Counted while one pyramid is alive, so later checks are relative to it. A rebuild at another
    // size must return the old texture to keep the count equal, and switching Hi-Z off brings it
    // to live - 1.
    const int live = Zemble::RenderTexture::temporaryLiveCount();
    setting->hiz.hizResolution = HizResolution::SIZE_512_256;
    Generate();
    ASSERT_TRUE(generator().hizTexture);
    EXPECT_EQ(generator().hizTexture->width(), 512);
    EXPECT_EQ(generator().hizTexture->mipmapCount(), 4);
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live);
    setting->hiz.useHiz = false;
    Generate();
    EXPECT_FALSE(generator().hizTexture);
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live - 1);
    // Disposal gives the textures back too.
    setting->hiz.useHiz = true;
    WithoutLoadStoreFormats();
    Generate();
    // The blit path holds two textures, the pyramid and the scratch one, so the count goes from
    // live - 1 to live + 1. Disposal has to return both to reach live - 1 again.
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live + 1);
    Cullings::Instance().Execute(ProcessStep::PipelineDispose, *context);
    EXPECT_FALSE(generator().hizTexture);
    EXPECT_FALSE(generator().pingPongTexture);
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live - 1);
}

TEST_F(HizTest, OnlyTheMainCameraBuildsThePyramidAndAsksForADepthMap) {
    context->isMainCamera = false;
    context->isSceneCamera = true;
    // A scene camera neither builds a pyramid nor asks the pipeline for a depth map, even with
    // Hi-Z switched on in the setting.
    Generate();
    EXPECT_FALSE(generator().hizTexture);
    EXPECT_EQ(Cullings::Instance().GetAttributeFlag(*context), AttributeFlag::None);
    context->isMainCamera = true;
    EXPECT_EQ(Cullings::Instance().GetAttributeFlag(*context), AttributeFlag::DepthMap);
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.supportsComputeShaders = false;
    Zemble::SystemInfo::SetFacts(facts);
    // Support for compute shaders is remembered from an earlier query, so the changed facts would
    // go unnoticed without this reset. After it, even the main camera no longer asks for the depth
    // map.
    PipelineReset::All();  // forgets the cached capabilities
    EXPECT_EQ(Cullings::Instance().GetAttributeFlag(*context), AttributeFlag::None);
}

// The uniforms, as a dispatch would see them after the buffer runs on the device.
class CullingParamsTest : public HizTest {
protected:
    // Setting a uniform through a command buffer merely records it. The values reach the shader
    // object, where the helpers below look them up, when the device executes the buffer.
    void Run(Zemble::CommandBuffer& cmd) { Zemble::GraphicsDevice::current().Execute(cmd); }
    // A vector that was never set fails the test by name and yields a zero vector, so the end
    // iterator is not dereferenced and the test can go on.
    Vector4 VectorOf(const Zemble::PropertyId& id) {
        auto it = shader()->vectors().find(id);
        EXPECT_NE(it, shader()->vectors().end()) << Zemble::PropertyId::NameOf(id);
        return it == shader()->vectors().end() ? Vector4() : it->second;
    }
    // Returns -1 for a switch that was never written, which keeps "not set" apart from "set to 0".
    // The tests that expect 0 therefore require the code to write the switch.
    int IntOf(const Zemble::PropertyId& id) {
        auto it = shader()->ints().find(id);
        return it == shader()->ints().end() ? -1 : it->second;
    }
    // The pyramid's compute shader doubles as the target for the culling uniforms, which spares
    // the fixture a second shader.
    Zemble::ComputeShader* shader() { return setting->hiz.genHizMipmapCS.get(); }
};

TEST_F(CullingParamsTest, SizeCullingTakesTheSettingOnlyForMinusOne) {
    // The setting has a near distance of 12 and a screen size of 0.25. A size of exactly -1
    // replaces both arguments, giving (0.25, 12) in place of (-1, 3). The value -0.5 is negative
    // too but is passed on as it is with its own distance, and so is 0, so the check must not be
    // "less than zero".
    setting->sizeCulling = SizeSetting{true, 12.0f, 0.25f};
    struct Row {
        float size, nearDistance;
        Vector4 expected;
    } rows[] = {{-1.0f, 3.0f, {0.25f, 12.0f, 0, 0}}, {-0.5f, 3.0f, {-0.5f, 3.0f, 0, 0}}, {0.0f, 0.0f, {0, 0, 0, 0}}};
    for (const Row& r : rows) {
        Zemble::CommandBuffer cmd("params");
        EXPECT_TRUE(GPUCullingUtility::SetSizeCullingParams(*context, cmd, shader(), false, r.size, r.nearDistance));
        Run(cmd);
        Vector4 v = VectorOf(CullingShaderID::CullingSizeParams);
        EXPECT_EQ(v.x, r.expected.x);
        EXPECT_EQ(v.y, r.expected.y);
        EXPECT_EQ(IntOf(CullingShaderID::IsUseSizeCulling), 1);
    }
    // A scene camera gets size culling only through the main camera.
    context->isMainCamera = false;
    Zemble::CommandBuffer cmd("params");
    EXPECT_FALSE(GPUCullingUtility::SetSizeCullingParams(*context, cmd, shader(), false, -1, 0));
    Run(cmd);
    // The switch has to be written as 0 and not just left out: the runs above set it to 1 on the
    // same shader, and that value would stay.
    EXPECT_EQ(IntOf(CullingShaderID::IsUseSizeCulling), 0);
}

TEST_F(CullingParamsTest, HizSwitchStaysOffUntilAPyramidExists) {
    const int kernel = shader()->FindKernel(HizGenerator::kKernelLevel);
    Zemble::CommandBuffer first("params");
    GPUCullingUtility::SetHizCullingParams(*context, first, shader(), kernel);
    Run(first);
    // The setting has Hi-Z on, but nothing has been generated yet, so a dispatch must not be told
    // to sample a pyramid.
    EXPECT_EQ(IntOf(CullingShaderID::IsUseHizCulling), 0);
    Generate();
    Zemble::CommandBuffer second("params");
    GPUCullingUtility::SetHizCullingParams(*context, second, shader(), kernel);
    Run(second);
    EXPECT_EQ(IntOf(CullingShaderID::IsUseHizCulling), 1);
    // The parameters carry the width, height and level count of the pyramid. The texture is bound
    // to the one kernel passed in, which is why the bindings are looked up by kernel.
    Vector4 res = VectorOf(CullingShaderID::HizResParams);
    EXPECT_EQ(res.x, 256);
    EXPECT_EQ(res.y, 128);
    EXPECT_EQ(res.z, 3);
    EXPECT_EQ(shader()->bindings(kernel).textures.at(CullingShaderID::HizMipmap).texture.get(), generator().hizTexture.get());
}

// Hi-Z switched off gives the pyramid back to the pool, which frees it some frames later: the
// culling that runs in those frames must not be handed it.
TEST_F(CullingParamsTest, HizTurnedOffLeavesNoPyramidForTheFramesAfter) {
    const int kernel = shader()->FindKernel(HizGenerator::kKernelLevel);
    Generate();
    ASSERT_NE(context->hiZTexture, nullptr);
    setting->hiz.useHiz = false;
    // Generate runs in every pass of the loop, as it would in each frame, and has to leave the
    // context's pointer null. Stepping the frame at the end lets the pool reach the point where it
    // frees the texture, so frames before and after that are both covered.
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        Generate();
        EXPECT_EQ(context->hiZTexture, nullptr);
        Zemble::CommandBuffer cmd("params");
        GPUCullingUtility::SetHizCullingParams(*context, cmd, shader(), kernel);
        Run(cmd);
        EXPECT_EQ(IntOf(CullingShaderID::IsUseHizCulling), 0);
        frames.Step();
    }
}

TEST_F(CullingParamsTest, FrustumAndBackfaceSwitchesFollowTheSettingAndCamera) {
    Zemble::CommandBuffer cmd("params");
    GPUCullingUtility::SetFrustumCullingParams(*context, cmd, shader());
    GPUCullingUtility::SetBackfaceCullingParams(*context, cmd, shader());
    Run(cmd);
    EXPECT_EQ(IntOf(CullingShaderID::IsUseFrustumCulling), 1);
    EXPECT_EQ(IntOf(CullingShaderID::IsUseBackfaceCulling), 1);
    EXPECT_EQ(shader()->vectorArrays().at(CullingShaderID::FrustumPlanes).size(), 6u);
    // The camera has no rotation, so it looks along +z.
    Vector4 dir = VectorOf(CullingShaderID::CameraDir);
    EXPECT_FLOAT_EQ(dir.z, 1.0f);
    EXPECT_EQ(dir.w, 0.0f);
    // The second buffer runs on the same shader, which still holds 1 in both switches from the
    // first. The zeros below therefore show that the code writes the switches when culling is off.
    setting->useFrustum = false;
    context->isMainCamera = false;
    Zemble::CommandBuffer off("params");
    GPUCullingUtility::SetFrustumCullingParams(*context, off, shader());
    GPUCullingUtility::SetBackfaceCullingParams(*context, off, shader());
    Run(off);
    EXPECT_EQ(IntOf(CullingShaderID::IsUseFrustumCulling), 0);
    EXPECT_EQ(IntOf(CullingShaderID::IsUseBackfaceCulling), 0);
    EXPECT_EQ(VectorOf(CullingShaderID::FrusutmBoundsMaxPos).x, 0.0f);
}

TEST(CPUCulling, FrustumAndScreenSizeEdges) {
    // One plane x >= 0: a box touching it from inside is in, one just outside is out.
    const Vector4 planes[] = {{1, 0, 0, 0}};
    EXPECT_TRUE(CPUCullingUtility::IntersectsFrustum(planes, Vector3(1, 0, 0), Vector3(1, 1, 1)));
    // This box spans x from -2 to 0 and meets the plane from outside. Its centre lies at -1 and
    // its reach towards the plane is 1, which adds up to 0, and 0 still counts as inside. For the
    // next box the sum is -1.5 + 1 = -0.5, so it is out.
    EXPECT_TRUE(CPUCullingUtility::IntersectsFrustum(planes, Vector3(-1, 0, 0), Vector3(1, 1, 1)));
    EXPECT_FALSE(CPUCullingUtility::IntersectsFrustum(planes, Vector3(-1.5f, 0, 0), Vector3(1, 1, 1)));
    // Screen size: 1 / (10 * tan(30)) = 0.173.
    EXPECT_TRUE(CPUCullingUtility::IsScreenSizeVisible(Vector3(), 60, Vector3(0, 0, 10), Vector3(1, 1, 1), 0.17f));
    EXPECT_FALSE(CPUCullingUtility::IsScreenSizeVisible(Vector3(), 60, Vector3(0, 0, 10), Vector3(1, 1, 1), 0.18f));
    // Camera and object share one point and the object has no size, so the same formula gives 0 /
    // 0. Comparisons with NaN are false, so a check written as "size >= limit" would hide the
    // object; the expected answer is that it stays visible.
    EXPECT_TRUE(CPUCullingUtility::IsScreenSizeVisible(Vector3(2, 2, 2), 60, Vector3(2, 2, 2), Vector3(0, 0, 0), 0.5f));
    EXPECT_TRUE(CPUCullingUtility::IsScreenSizeVisible(Vector3(), 0, Vector3(0, 0, 10), Vector3(0, 0, 0), 0.5f));  // 0 / 0
}

TEST(ModuleSettings, NewRecordsHaveTheirDefaults) {
    HizSetting hiz;
    SizeSetting size;
    Cluster::SizeSetting clusterSize;
    Cluster::EarlyZSetting earlyZ;
    Modules::QualityLodItem lod;
    Modules::DynamicResoluctionSetting dynamic;
    Modules::CullingItem cullingItem;
    Modules::ActorCullingItem actorItem;
    struct Row {
        const char* name;
        double actual, expected;
    } rows[] = {
        {"hiz.useHiz", double(hiz.useHiz), 0},
        {"hiz.isGPUDriven", double(hiz.isGPUDriven), 1},
        {"hiz.hizResolution", double(hiz.hizResolution), double(HizResolution::SIZE_512_256)},
        {"hiz.maxMipmapCount", double(hiz.maxMipmapCount), 9},
        {"size.useSize", double(size.useSize), 0},
        {"size.cullingNear", double(size.cullingNear), 0},
        {"size.screenSizeCulling", double(size.screenSizeCulling), double(0.01f)},
        {"cluster.nearDistance", double(clusterSize.nearDistance), 200},
        {"cluster.nearSize", double(clusterSize.nearSize), 25},
        {"cluster.farDistance", double(clusterSize.farDistance), 1000},
        {"cluster.farSize", double(clusterSize.farSize), 50},
        {"earlyZ.useEarlyZ", double(earlyZ.useEarlyZ), 0},
        {"earlyZ.includeAlphaTest", double(earlyZ.includeAlphaTest), 0},
        {"lod.assetMask", double(lod.assetMask), 1},
        {"lod.distance", double(lod.distance), 0},
        {"lod.QualityLevel", double(lod.QualityLevel), double(SRPQualityLevel::Perfect)},
        {"dynamic.use", double(dynamic.useDynamicResoluction), 0},
        {"dynamic.min", double(dynamic.gpuFrameTimeRange.min), 16},
        {"dynamic.max", double(dynamic.gpuFrameTimeRange.max), 25},
        {"dynamic.minScale", double(dynamic.minScale), double(0.8f)},
        {"cullingItem.near", double(cullingItem.cullingNear), 30},
        {"cullingItem.size", double(cullingItem.screenSizeCulling), double(0.1f)},
        {"actorItem.maxDistance", double(actorItem.maxDistance), 100},
        {"AssetMaskFlag.RoleFollower", double(Modules::AssetMaskFlag::RoleFollower), 128},
    };
    for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.name;
    // The two setting objects are created through the engine and checked apart from the plain
    // records in the table, and they have to be destroyed by hand.
    auto* culling = Zemble::Object::Create<CullingSetting>();
    EXPECT_TRUE(culling->useFrustum);
    auto* cluster = Zemble::Object::Create<ClusterSetting>();
    EXPECT_FALSE(cluster->useCluster || cluster->useTriangleCulling || cluster->isDirty || cluster->cullingShader);
    Zemble::Object::DestroyImmediate(culling);
    Zemble::Object::DestroyImmediate(cluster);
}

// The pyramid's kernels and blit shader come from the settings document as asset references;
// the reference of the wrong kind is refused with its path.
TEST(ModuleSettings, TheHizSettingReadsItsShadersFromItsDocument) {
    // The types have to be registered before the document is read, because it names its class as
    // the string "CullingSetting".
    PipelineDataTypes::Register();
    testsupport::LogCapture log;
    std::map<std::string, Zemble::Ref<Zemble::Object>> assets;
    assets["hiz.compute"] = Zemble::Object::Create<Zemble::ComputeShader>("Vesk/GenHiz", std::vector<std::string>{"GenHizMipmap0", "GenHizMipmap"});
    assets["hiz.shader"] = Zemble::Shader::Create("Vesk/GenHizBlit");
    Zemble::SerializeContext context;
    // Resolves {"asset": name} through the map above. Other kinds of JSON value are turned away
    // first, because value() throws when it is not called on an object, and an unknown name gives
    // null.
    context.readObject = [&](const nlohmann::json& value) -> Zemble::Object* {
        auto it = value.is_object() ? assets.find(value.value("asset", std::string())) : assets.end();
        return it == assets.end() ? nullptr : it->second.get();
    };
    const nlohmann::json document = nlohmann::json::parse(R"({"type": "CullingSetting", "fields": {"useFrustum": false,
        "hiz": {"useHiz": true, "genHizMipmapCS": {"asset": "hiz.compute"}, "genHizMipmap": {"asset": "hiz.shader"}, "hizResolution": 2}}})");
    std::string error;
    // The cast turns both a failed load and an object of another class into null, so one assertion
    // covers them and prints the loader's message.
    auto* setting = dynamic_cast<CullingSetting*>(Zemble::ScriptableObject::CreateFromJson(document, context, error));
    ASSERT_NE(setting, nullptr) << error;
    EXPECT_TRUE(setting->hiz.useHiz);
    EXPECT_EQ(setting->hiz.genHizMipmapCS.get(), assets["hiz.compute"].get());
    EXPECT_EQ(setting->hiz.genHizMipmap.get(), assets["hiz.shader"].get());
    EXPECT_EQ(setting->hiz.hizResolution, HizResolution::SIZE_256_128);
    EXPECT_EQ(setting->hiz.maxMipmapCount, 9) << "left out: the default";
    EXPECT_FALSE(setting->useFrustum);
    Zemble::Object::DestroyImmediate(setting);

    // A separate copy of the document in which the blit shader's field names the compute shader.
    // The asset exists, so the lookup succeeds and the refusal must come from the type check. No
    // object is returned, and the message gives the field's full path.
    nlohmann::json swapped = document;
    swapped["fields"]["hiz"]["genHizMipmap"] = {{"asset", "hiz.compute"}};
    EXPECT_EQ(Zemble::ScriptableObject::CreateFromJson(swapped, context, error), nullptr);
    EXPECT_NE(error.find("hiz.genHizMipmap: refers to a ComputeShader"), std::string::npos) << error;
    // The map's references do not end the assets' lives here; they are destroyed by hand after the
    // last load that looks them up.
    for (auto& [name, asset] : assets) Zemble::Object::DestroyImmediate(asset.get());
}

} // namespace
