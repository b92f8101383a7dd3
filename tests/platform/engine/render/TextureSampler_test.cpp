// Sampling as a GPU does it: wrap modes, point and bilinear filtering, mip levels; and a
// blit to a smaller target reading the matching mip.
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/TextureSampler.h"

using namespace Zemble;

TEST(TextureSampler, WrapModesFoldCoordinatesIntoTheLevel) {
    struct Case {
        TextureWrapMode mode;
        int in, out;
    };
    const Case cases[] = {
        {TextureWrapMode::Repeat, -1, 3}, {TextureWrapMode::Repeat, 4, 0},   {TextureWrapMode::Repeat, 9, 1},
        {TextureWrapMode::Clamp, -5, 0},  {TextureWrapMode::Clamp, 7, 3},    {TextureWrapMode::Mirror, 4, 3},
        {TextureWrapMode::Mirror, 5, 2},  {TextureWrapMode::Mirror, -1, 0},  {TextureWrapMode::Mirror, 8, 0},
        {TextureWrapMode::MirrorOnce, -2, 1}, {TextureWrapMode::MirrorOnce, 6, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(TextureSampler::Wrap(c.in, 4, c.mode), c.out) << int(c.mode) << " " << c.in;
}

TEST(TextureSampler, PointBilinearAndMips) {
    FrameStepper frames;
    auto* t = Object::Create<Texture2D>(4, 4, TextureFormat::RGBAFloat, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color(float(x), float(y), 0, 1));
    t->Apply(true);
    t->SetWrapMode(TextureWrapMode::Clamp);
    t->SetFilterMode(FilterMode::Point);
    EXPECT_EQ(TextureSampler::Sample(*t, 0.30f, 0.80f), Color(1, 3, 0, 1));
    t->SetFilterMode(FilterMode::Bilinear);
    // Halfway between the centres of texels 1 and 2: the mean.
    EXPECT_NEAR(TextureSampler::Sample(*t, 0.5f, 0.375f).r, 1.5f, 1e-5f);
    EXPECT_NEAR(TextureSampler::Sample(*t, 0.5f, 0.375f).g, 1.0f, 1e-5f);
    // Clamped at the edge; repeated, the edge texels blend with the far side.
    EXPECT_NEAR(TextureSampler::Sample(*t, 0.0f, 0.5f).r, 0.0f, 1e-5f);
    t->SetWrapMode(TextureWrapMode::Repeat);
    EXPECT_NEAR(TextureSampler::Sample(*t, 0.0f, 0.5f).r, 1.5f, 1e-5f);
    // Level 1 holds 2 x 2 box means; level 2 the whole mean; lod past the chain clamps.
    EXPECT_NEAR(TextureSampler::Sample(*t, 0.25f, 0.25f, 1.0f).r, 0.5f, 1e-5f);
    EXPECT_NEAR(TextureSampler::Sample(*t, 0.9f, 0.1f, 7.0f).r, 1.5f, 1e-5f);
    t->SetFilterMode(FilterMode::Trilinear);
    EXPECT_NEAR(TextureSampler::Sample(*t, 0.25f, 0.25f, 1.5f).r, 1.0f, 1e-5f);  // halfway from 0.5 to 1.5
}

class SamplerBlit : public RenderTest {};

TEST_F(SamplerBlit, ABlitToAQuarterSizeReadsTheMatchingMip) {
    GraphicsDevice::current().SetRasterization(true);
    auto* t = Object::Create<Texture2D>(16, 16, TextureFormat::RGBAFloat, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t->SetPixel(x, y, Color(float((x / 4) + 4 * (y / 4)), 0, 0, 1));
    t->Apply(true);
    t->SetFilterMode(FilterMode::Bilinear);
    auto* out = Object::Create<RenderTexture>(RenderTextureDescriptor(4, 4, RenderTextureFormat::ARGBFloat));
    Graphics::Blit(t, out);
    // Each target pixel covers a 4 x 4 block: mip 2 holds exactly that block's value.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(out->LoadTexel(x, y).r, float(x + 4 * y), 1e-4f) << x << "," << y;
}
