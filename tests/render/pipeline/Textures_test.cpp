/*
 * Checks how render textures are described and tracked: the colour format chosen for what the
 * device supports, sizes and depth bits taken from settings and camera kind, and the manager's
 * record of temporary textures and its one loader. Format answers are cached, so a test that
 * changes SystemInfo has to call ResetFormatCache before the change shows. The manager test
 * replaces the PipelineModules callbacks with counters and compares live texture counts before and
 * after a stop.
 */
#include <gtest/gtest.h>

#include "platform/engine/input/SystemInfo.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/driver/SRPManager.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;
using Zemble::RenderTextureFormat;

namespace {

class TexturesTest : public PipelineTest {
protected:
    TexturesTest() { RenderTextures::ResetFormatCache(); }
    ~TexturesTest() override {
        Zemble::SystemInfo::Reset();
        RenderTextures::ResetFormatCache();
    }
    // Starts again from the real device's answers, so formats refused for one row do not carry
    // over to the next. The cache is reset last; otherwise answers from the previous row would
    // still be given.
    static void Unsupported(std::initializer_list<RenderTextureFormat> formats) {
        Zemble::SystemInfo::Reset();
        for (RenderTextureFormat f : formats) Zemble::SystemInfo::SetRenderTextureFormatSupported(f, false);
        RenderTextures::ResetFormatCache();
    }
};

} // namespace

TEST_F(TexturesTest, ColourFormatsResolveAgainstTheDevice) {
    using F = RenderTextureFormat;
    struct Row {
        std::initializer_list<F> unsupported;
        F format;
        bool alpha;
        F expected;
    };
    // Asking for alpha rules out formats without it: RGB111110Float moves to ARGBHalf, and if that
    // is unsupported too, on to Default. Without alpha an unsupported RGB111110Float goes to
    // DefaultHDR. RGB565 has no alpha either, so it gives way to Default as soon as alpha is
    // wanted.
    const Row rows[] = {
        {{}, F::RGB111110Float, false, F::RGB111110Float},
        {{F::RGB111110Float}, F::RGB111110Float, false, F::DefaultHDR},
        {{F::RGB111110Float}, F::RGB111110Float, true, F::ARGBHalf},
        {{F::ARGBHalf}, F::RGB111110Float, true, F::Default},
        {{F::ARGBHalf}, F::DefaultHDR, true, F::Default},
        {{}, F::DefaultHDR, true, F::ARGBHalf},
        {{}, F::RGB565, true, F::Default},
        {{}, F::RGB565, false, F::RGB565},
        {{F::RGB565}, F::RGB565, false, F::Default},
        // Formats other than the two half formats stay, even when unsupported.
        {{F::DefaultHDR}, F::DefaultHDR, false, F::DefaultHDR},
    };
    for (const Row& r : rows) {
        Unsupported(r.unsupported);
        EXPECT_EQ(RenderTextures::ResolveColorFormat(r.format, r.alpha), r.expected) << int(r.format) << " alpha " << r.alpha;
    }
    // The device is asked once per format.
    Unsupported({});
    EXPECT_TRUE(RenderTextures::SupportsRenderTextureFormat(F::ARGBHalf));
    // The device now says no, but the cached yes from the line above still stands.
    Zemble::SystemInfo::SetRenderTextureFormatSupported(F::ARGBHalf, false);
    EXPECT_TRUE(RenderTextures::SupportsRenderTextureFormat(F::ARGBHalf));
}

TEST_F(TexturesTest, EachFormatNumberKeepsItsOwnAnswerUntilTheCacheIsReset) {
    using F = RenderTextureFormat;
    // Known formats at both ends, numbers between and beyond them that name no format, and
    // one past the small-number table (2 + 32) that must not share the answer of ARGBHalf.
    const F formats[] = {F::ARGB32, F::ARGBHalf, F::R16, F(21), F(31), F(32), F(34), F(-1), F(1000)};
    Unsupported({});
    // This pass fills the cache as well as checking it; the next loop depends on these first
    // answers.
    for (F f : formats) {
        EXPECT_EQ(RenderTextures::SupportsRenderTextureFormat(f), Zemble::SystemInfo::SupportsRenderTextureFormat(f)) << int(f);
    }
    for (F f : {F::ARGB32, F::ARGBHalf, F::R16}) Zemble::SystemInfo::SetRenderTextureFormatSupported(f, false);
    for (F f : formats) {
        // The three known formats keep their earlier yes although the device now refuses them. If
        // 34 were folded onto slot 2, it would wrongly report the yes of ARGBHalf.
        const bool known = f == F::ARGB32 || f == F::ARGBHalf || f == F::R16;
        EXPECT_EQ(RenderTextures::SupportsRenderTextureFormat(f), known) << "kept from the first answer " << int(f);
    }
    RenderTextures::ResetFormatCache();
    for (F f : formats) EXPECT_FALSE(RenderTextures::SupportsRenderTextureFormat(f)) << "asked again " << int(f);
}

TEST_F(TexturesTest, SizesDepthBitsAndDescriptors) {
    Cameras::renderWidth = 1334;
    Cameras::renderHeight = 768;
    int32_t w = 0, h = 0;
    RenderTextures::GetScaledSize(50, w, h);
    EXPECT_EQ(w, 667);
    EXPECT_EQ(h, 384);
    // Fractions of a pixel are dropped: 33% of 1334 is 440.22 and gives 440, and 33% of 768 is
    // 253.44 and gives 253.
    RenderTextures::GetScaledSize(33, w, h);
    EXPECT_EQ(w, 440);
    EXPECT_EQ(h, 253);

    Frame({});
    PipelineContext& context = pipeline->forwardRender()->context();
    asset->quality.mainCameraDepthBit = DepthBit::Depth16;
    asset->quality.uiCameraDepthBit = DepthBit::DepthStencil24;
    // Hands the edited settings to the context directly, without running another frame.
    asset->ApplyTo(context);
    context.SetCamera(MakeCamera("M", "MainCamera"), CameraTag::MainCamera);
    EXPECT_EQ(RenderTextures::GetDepthBits(context), 16);
    context.SetCamera(MakeCamera("U", "UICamera"), CameraTag::UICamera);
    EXPECT_EQ(RenderTextures::GetDepthBits(context), 24);
    // A camera that is neither main nor UI uses neither of the two settings and gets 32 bits.
    context.SetCamera(MakeCamera("S", "Untagged"), CameraTag::Untagged);
    EXPECT_EQ(RenderTextures::GetDepthBits(context), 32);

    asset->quality.isHDR = true;
    asset->quality.hdrColorFormat = ColorRtForamt::RGB111110Float;
    asset->quality.colorFormat = ColorRtForamt::RGB565;
    asset->ApplyTo(context);
    const auto color = RenderTextures::CreateColorDescriptor(context, 50.0f, false);
    EXPECT_EQ(color.colorFormat, RenderTextureFormat::RGB111110Float);
    EXPECT_EQ(color.width, 667);
    EXPECT_EQ(color.msaaSamples, 1);
    EXPECT_FALSE(color.useMipMap);
    // HDR is still on here, yet this descriptor takes colorFormat, while the scaled one above took
    // hdrColorFormat.
    EXPECT_EQ(RenderTextures::CreateDescriptor(context, 10, 10, false).colorFormat, RenderTextureFormat::RGB565);
    const auto depth = RenderTextures::CreateDepthDescriptor(context, 24);
    EXPECT_EQ(depth.colorFormat, RenderTextureFormat::Depth);
    EXPECT_EQ(depth.depthBufferBits, 24);
    EXPECT_EQ(depth.width, 1334);
    const auto f = RenderTextures::CreateFloatDescriptor(context, 100.0f, 0);
    EXPECT_EQ(f.colorFormat, RenderTextureFormat::RFloat);
    EXPECT_TRUE(f.enableRandomWrite);
}

TEST_F(TexturesTest, TheManagerTracksTexturesAndOneLoader) {
    SRPManager manager;
    int terrains = 0, created = 0, released = 0, abMode = -1;
    std::vector<std::string> loaded;
    PipelineModules& modules = PipelineModules::Get();
    modules.disposeAllTerrains = [&] { ++terrains; };
    // The comma expression counts the call and then reports success, which lets the manager keep
    // the loader.
    modules.createAssetBundleLoader = [&](auto, auto) { return ++created, true; };
    modules.releaseAssetBundleLoader = [&] { ++released; };
    modules.onAssetBundleLoaded = [&](const std::string& name, Zemble::AssetBundle*) { loaded.push_back(name); };
    modules.setIsABMode = [&](int32_t mode) { abMode = mode; };

    // Other textures may already be live, so the stops are measured against this count and not
    // against zero.
    const int live = Zemble::RenderTexture::temporaryLiveCount();
    Zemble::RenderTexture* a = manager.GetTemporaryRT(50, 0, RenderTextureFormat::RGB565);
    Zemble::RenderTexture* b = manager.GetTemporaryRT(100, 16, RenderTextureFormat::Default);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width(), Cameras::renderWidth / 2);
    EXPECT_EQ(manager.trackedCount(), 2u);
    manager.ReleaseTemporaryRT(b);
    manager.ReleaseTemporaryRT(nullptr);
    EXPECT_EQ(manager.trackedCount(), 1u);

    auto load = [](const std::string&, bool) {};
    auto release = [](const std::string&) {};
    manager.OnAssetBundleLoaded("before", nullptr);  // no loader yet: dropped
    // Both callbacks are required. The refused call leaves nothing behind, since the next one
    // succeeds, and created stays at 1 through all three calls.
    EXPECT_FALSE(manager.CreateAssetBundleLoader(nullptr, release));
    EXPECT_TRUE(manager.CreateAssetBundleLoader(load, release));
    EXPECT_FALSE(manager.CreateAssetBundleLoader(load, release));  // the first is kept
    EXPECT_EQ(created, 1);
    manager.OnAssetBundleLoaded("shaders", nullptr);
    manager.SetIsABMode(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"shaders"});
    EXPECT_EQ(abMode, 1);

    // Texture a is still out at this point, so the stop has to release it along with the loader.
    manager.OnGameStop();
    EXPECT_EQ(terrains, 1);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(manager.hasLoader());
    EXPECT_EQ(manager.trackedCount(), 0u);
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live);
    // A second stop has nothing left to release.
    manager.OnGameStop();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Zemble::RenderTexture::temporaryLiveCount(), live);
    // b was released by hand before the stop and a by the first stop, so an entry left in the
    // tracking list after its release would show up here as a second release.
    EXPECT_EQ(log.Count("Attempting to release a temporary RenderTexture twice"), 0);
    EXPECT_EQ(manager.StopCount(), 2);
}
