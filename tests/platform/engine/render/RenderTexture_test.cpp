#include <gtest/gtest.h>

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/FrameLogValidator.h"
#include "platform/engine/render/RenderTexture.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

using TemporaryPool = RenderTest;

TEST_F(TemporaryPool, AnEqualDescriptorIsReusedADifferentOneIsNot) {
    RenderTextureDescriptor hdr(128, 64, RenderTextureFormat::DefaultHDR, 24);
    RenderTexture* a = RenderTexture::GetTemporary(hdr);
    EXPECT_TRUE(a->IsCreated());
    EXPECT_TRUE(a->hasDepth());
    EXPECT_EQ(a->texelLayout(), TexelLayout::RGBAHalf);
    EXPECT_EQ(RenderTexture::temporaryLiveCount(), 1);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::temporaryLiveCount(), 0);
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 1);

    EXPECT_EQ(RenderTexture::GetTemporary(hdr), a);
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 0);
    RenderTextureDescriptor other = hdr;
    other.msaaSamples = 4;
    RenderTexture* b = RenderTexture::GetTemporary(other);
    RenderTexture* c = RenderTexture::GetTemporary(hdr);  // a is still out
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_EQ(RenderTexture::temporaryLiveCount(), 3);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(c);
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 3);
}

TEST_F(TemporaryPool, AnUnusedTextureIsFreedAfterItsFrames) {
    Ref<RenderTexture> kept = RenderTexture::GetTemporary(64, 64);
    Ref<RenderTexture> idle = RenderTexture::GetTemporary(32, 32);
    RenderTexture::ReleaseTemporary(idle.get());
    RenderTexture::ReleaseTemporary(kept.get());
    frames.Step(RenderTexture::kFramesUnusedBeforeFree - 1);
    // Taken and given back again: its clock starts over.
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(64, 64));
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 2);
    frames.Step();
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 1);
    EXPECT_FALSE(idle);  // freed: released and destroyed
    EXPECT_TRUE(kept);
    frames.Step(RenderTexture::kFramesUnusedBeforeFree);
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 0);
    EXPECT_FALSE(kept);
}

TEST_F(TemporaryPool, ADoubleReleaseOrAForeignTextureIsAnErrorThatChangesNothing) {
    RenderTexture* t = RenderTexture::GetTemporary(16, 16);
    RenderTexture::ReleaseTemporary(t);
    RenderTexture::ReleaseTemporary(t);
    auto* own = Object::Create<RenderTexture>(16, 16, 0);
    own->Create();
    RenderTexture::ReleaseTemporary(own);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "twice"));
    EXPECT_TRUE(log.Contains(LogType::Error, "not gotten as a temporary"));
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 1);
    EXPECT_TRUE(own->IsCreated());
    auto problems = FrameLogValidator::Validate(FrameLog::instance().current());
    ASSERT_EQ(problems.size(), 2u) << FrameLogValidator::Describe(problems);
    EXPECT_EQ(problems[0].kind, FrameLogValidator::Kind::DoubleRelease);
    EXPECT_EQ(problems[1].kind, FrameLogValidator::Kind::DoubleRelease);
}

TEST(RenderTextures, DescriptorsAreCheckedAndMemoryFollowsCreateAndRelease) {
    FrameStepper frames;
    EXPECT_THROW(RenderTexture(0, 4, 0), ArgumentException);
    EXPECT_THROW(RenderTexture(4, 4, 8), ArgumentException);
    RenderTextureDescriptor cube(16, 8, RenderTextureFormat::ARGB32);
    cube.dimension = TextureDimension::Cube;
    EXPECT_THROW(RenderTexture{cube}, ArgumentException);
    RenderTextureDescriptor bad(16, 16);
    bad.msaaSamples = 3;
    EXPECT_THROW(RenderTexture{bad}, ArgumentException);

    RenderTextureDescriptor array(16, 16, RenderTextureFormat::RFloat);
    array.dimension = TextureDimension::Tex2DArray;
    array.volumeDepth = 4;
    array.useMipMap = true;
    array.mipCount = 3;
    RenderTexture rt(array);
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_FALSE(rt.hasTexels());
    EXPECT_TRUE(rt.Create());
    EXPECT_EQ(rt.levelCount(), 3);
    EXPECT_EQ(rt.MipSlices(2), 4);
    EXPECT_EQ(rt.LevelBytes(2).size(), 4u * 4u * 4u * 4u);
    rt.StoreTexel(3, 3, Color(0.25f, 0, 0, 1), 3, 2);
    EXPECT_FLOAT_EQ(rt.LoadTexel(3, 3, 3, 2).r, 0.25f);
    rt.DiscardContents();
    EXPECT_FALSE(rt.contentDefined());
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_THROW(rt.LoadTexel(0, 0), ArgumentException);

    RenderTexture shadow(RenderTextureDescriptor(8, 8, RenderTextureFormat::Shadowmap, 24));
    shadow.Create();
    shadow.StoreDepthStencil(1, 1, 0.75f, 3);
    EXPECT_FLOAT_EQ(shadow.LoadDepth(1, 1), 0.75f);
    EXPECT_EQ(shadow.LoadStencil(1, 1), 3);
    RenderTexture color(8, 8, 24, RenderTextureFormat::ARGB32);
    color.Create();
    color.StoreDepthStencil(7, 7, 0.5f, 255);
    EXPECT_FLOAT_EQ(color.LoadDepth(7, 7), 0.5f);
    EXPECT_EQ(color.LoadStencil(7, 7), 255);
    EXPECT_THROW(color.LoadDepth(8, 0), ArgumentException);
}
