/*
 * Exercises render textures from the static pool of temporaries down to single bytes of their
 * memory. The pool tests run on the shared fixture, whose stepped frames age the unused textures
 * and whose log and frame log show how bad releases are reported. The other tests build textures
 * directly, where memory exists only between Create and Release. Fills and clears are deferred, so
 * many checks pick the first access after a fill on purpose: that access has to bring the memory
 * up to date before it reads or writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/CommandBuffer.h"
#include "support/render/FrameLogValidator.h"
#include "platform/engine/render/Graphics.h"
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
    // At this point the pool is empty and a is still out, so both requests below must make new
    // textures. The live count climbs from 1 to 3, and the three releases then leave 3 pooled.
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
    // These Refs do not keep the textures alive. They test false once the pool has destroyed the
    // object, which is how the checks below tell a freed texture from a pooled one.
    Ref<RenderTexture> kept = RenderTexture::GetTemporary(64, 64);
    Ref<RenderTexture> idle = RenderTexture::GetTemporary(32, 32);
    RenderTexture::ReleaseTemporary(idle.get());
    RenderTexture::ReleaseTemporary(kept.get());
    // One frame short of the limit, so both are still pooled. Taking the 64 x 64 one and returning
    // it resets its count, so the next single step brings only the 32 x 32 one to the limit.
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
    // Created by hand and never handed out by the pool. Releasing it must neither pool it nor free
    // its memory: the pooled count stays at 1, for t alone, and own is still created afterwards.
    auto* own = Object::Create<RenderTexture>(16, 16, 0);
    own->Create();
    RenderTexture::ReleaseTemporary(own);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "twice"));
    EXPECT_TRUE(log.Contains(LogType::Error, "not gotten as a temporary"));
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 1);
    EXPECT_TRUE(own->IsCreated());
    // The frame log records the refused releases as well, and the validator files the foreign
    // texture under the same kind as the repeated release. The size is asserted first because the
    // entries are indexed next.
    auto problems = FrameLogValidator::Validate(FrameLog::instance().current());
    ASSERT_EQ(problems.size(), 2u) << FrameLogValidator::Describe(problems);
    EXPECT_EQ(problems[0].kind, FrameLogValidator::Kind::DoubleRelease);
    EXPECT_EQ(problems[1].kind, FrameLogValidator::Kind::DoubleRelease);
}

TEST(RenderTextures, DescriptorsAreCheckedAndMemoryFollowsCreateAndRelease) {
    FrameStepper frames;
    EXPECT_THROW(RenderTexture(0, 4, 0), ArgumentException);
    EXPECT_THROW(RenderTexture(4, 4, 8), ArgumentException);
    // Cube faces must be square, so 16 x 8 is refused for this dimension although the same size
    // would do for a flat texture.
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
    // Three levels of a 16 x 16 texture measure 16, 8 and 4 texels a side. Array slices do not
    // shrink with the level, so level 2 is 4 x 4 texels x 4 slices x 4 bytes for one float, 256
    // bytes.
    array.mipCount = 3;
    RenderTexture rt(array);
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_FALSE(rt.hasTexels());
    EXPECT_TRUE(rt.Create());
    EXPECT_EQ(rt.levelCount(), 3);
    EXPECT_EQ(rt.MipSlices(2), 4);
    EXPECT_EQ(rt.LevelBytes(2).size(), 4u * 4u * 4u * 4u);
    // The last two arguments are slice and level. This is the last texel of the last slice of the
    // smallest level, so a wrong offset for slice or level would show here.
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
    // Column 7 is the last of 8, as the store above shows; 8 is one past it and must throw rather
    // than reach into the next row.
    EXPECT_THROW(color.LoadDepth(8, 0), ArgumentException);
}

// Fills wait until the memory is next touched: whatever touches it first, and in whatever
// order the slices were filled and written, it reads what was filled and written last.
TEST(RenderTextures, FilledSlicesReadAsFilledWhateverTouchesThemFirst) {
    FrameStepper frames;
    RenderTextureDescriptor d(4, 4, RenderTextureFormat::ARGB32, 24);
    d.dimension = TextureDimension::Tex2DArray;
    d.volumeDepth = 2;
    RenderTexture rt(d);
    rt.Create();
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1);

    rt.FillSlice(red, 0, 0);
    rt.FillSlice(green, 1, 0);
    rt.FillSlice(blue, 0, 0);  // replaces the red still waiting
    // First touch of the memory since the fills. The waiting green has to be applied to slice 1
    // before the white texel is stored, or it would cover that texel later.
    rt.StoreTexel(1, 1, white, 1);
    EXPECT_EQ(rt.LoadTexel(3, 3, 0), blue);
    EXPECT_EQ(rt.LoadTexel(0, 0, 1), green);
    EXPECT_EQ(rt.LoadTexel(1, 1, 1), white);

    // A whole slice written after a fill keeps what was written, the other slice its fill.
    rt.FillSlice(red, 0, 0);
    rt.FillSlice(blue, 1, 0);
    std::vector<Color> written(16, white);
    rt.WriteSlice(written, 0, 0);
    auto bytes = rt.LevelBytes(0);
    // Red and white share a first byte of 255, so only the second byte tells them apart.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 255);  // white, not red
    // Slice 1 starts after the 16 texels of slice 0 at 4 bytes each, at byte 64. Its green byte is
    // 0 and its blue byte 255.
    EXPECT_EQ(bytes[16 * 4 + 1], 0);
    EXPECT_EQ(bytes[16 * 4 + 2], 255);  // blue

    // Depth: the newest fill of a slice, single texels stored over it, read back in bytes too.
    rt.FillDepthStencil(0.25f, 7, 1);
    rt.FillDepthStencil(0.5f, 9, 1);
    rt.StoreDepthStencil(2, 2, 0.75f, 1, 1);
    EXPECT_FLOAT_EQ(rt.LoadDepth(0, 0, 1), 0.5f);
    EXPECT_EQ(rt.LoadStencil(3, 3, 1), 9);
    EXPECT_FLOAT_EQ(rt.LoadDepth(2, 2, 1), 0.75f);
    EXPECT_FLOAT_EQ(rt.LoadDepth(0, 0, 0), 0.0f);
    rt.FillDepthStencil(1.0f, 3, 0);
    auto depth = rt.DepthStencilBytes(0);
    float stored = 0;
    // A depth texel takes 8 bytes: the float first, then the stencil at offset 4. Texel 15 is the
    // last of the 4 x 4 slice, so its depth starts at byte 120 and its stencil is byte 124.
    std::memcpy(&stored, depth.data() + 8 * 15, sizeof stored);
    EXPECT_FLOAT_EQ(stored, 1.0f);
    EXPECT_EQ(depth[8 * 15 + 4], 3);

    // What waits when the memory goes is dropped: a texture made again starts at zero.
    rt.FillSlice(red, 0, 0);
    rt.FillDepthStencil(0.5f, 1, 0);
    rt.Release();
    rt.Create();
    EXPECT_EQ(rt.LoadTexel(0, 0, 0), Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(rt.LoadDepth(0, 0, 0), 0.0f);
}

// The device's clears with nothing rasterised wait too; a copy reads what they left.
TEST_F(TemporaryPool, ACopyOfAClearedTargetCarriesTheClear) {
    // Neither texture is created by hand: running the commands must give them memory, since
    // LoadTexel throws without it.
    auto* from = Object::Create<RenderTexture>(8, 8, 24);
    auto* to = Object::Create<RenderTexture>(8, 8, 0);
    CommandBuffer cb("ClearAndCopy");
    cb.SetRenderTarget(from);
    cb.ClearRenderTarget(true, true, Color(0, 1, 0, 1), 0.5f);
    cb.CopyTexture(from, to);
    Graphics::ExecuteCommandBuffer(cb);
    EXPECT_EQ(to->LoadTexel(7, 7), Color(0, 1, 0, 1)) << Dump();
    // The target has no depth buffer, so the depth half of the clear is read from the source.
    EXPECT_FLOAT_EQ(from->LoadDepth(4, 4), 0.5f);
    Object::DestroyImmediate(from);
    Object::DestroyImmediate(to);
}
