/*
 * Checks how colours are packed into texels and how textures lay out their memory. The first tests
 * store a colour in each listed layout and load it back, then run the half and small float
 * conversions over their finite values. The later ones use whole textures: mip sizes, slices,
 * faces, bounds, the loss of read access and the built-in plain textures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/assets/Cubemap.h"
#include "platform/engine/assets/TexelFormat.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/assets/Texture2DArray.h"
#include "platform/engine/assets/Texture3D.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"

using namespace Zemble;

namespace {
Color RoundTrip(TexelLayout layout, const Color& c) {
    // Sixteen bytes hold the largest texel used here, four 32-bit floats.
    uint8_t texel[16] = {};
    TexelFormat::Store(layout, texel, c);
    return TexelFormat::Load(layout, texel);
}
} // namespace

// Each layout's store/load round trip, with the relative precision of its channels.
TEST(TexelFormat, StoreLoadRoundTripsKeepEachLayoutsPrecision) {
    struct Case {
        TexelLayout layout;
        Color in;
        Color expected;
        float tolerance;  // relative for float layouts, absolute (one step) for normalised ones
    };
    // Expected values include what a layout cannot keep. Missing colour channels load as 0 and
    // missing alpha as 1, though Alpha8 loads white. Normalised layouts clamp, so 1.5 becomes 1
    // and -1 becomes 0. A half turns 1e5 into infinity, and the unsigned small floats turn -4 into
    // 0 and hold at most 65024 in the 11-bit channels.
    const Case cases[] = {
        {TexelLayout::RGBA8, {0.2f, 0.4f, 0.6f, 0.8f}, {0.2f, 0.4f, 0.6f, 0.8f}, 1 / 255.0f},
        {TexelLayout::ARGB8, {0.2f, 0.4f, 0.6f, 0.8f}, {0.2f, 0.4f, 0.6f, 0.8f}, 1 / 255.0f},
        {TexelLayout::RGB8, {1.5f, -1, 0.5f, 0.1f}, {1, 0, 0.5f, 1}, 1 / 255.0f},
        {TexelLayout::Alpha8, {0, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, 1 / 255.0f},
        {TexelLayout::R8, {0.5f, 0.9f, 0.9f, 0.1f}, {0.5f, 0, 0, 1}, 1 / 255.0f},
        {TexelLayout::RGB565, {1, 0.5f, 0.25f, 0}, {1, 0.5f, 0.25f, 1}, 1 / 31.0f},
        {TexelLayout::R16, {0.123456f, 0, 0, 0}, {0.123456f, 0, 0, 1}, 1 / 65535.0f},
        // Half: 11 significant bits, range to 65504.
        {TexelLayout::RGBAHalf, {3.14159f, -2.5e-3f, 60000, 1e-4f}, {3.14159f, -2.5e-3f, 60000, 1e-4f}, 1 / 1024.0f},
        {TexelLayout::RGHalf, {0.1f, 1000, 7, 7}, {0.1f, 1000, 0, 1}, 1 / 1024.0f},
        {TexelLayout::RHalf, {1e5f, 0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0, 1}, 0},
        // 11-11-10: 6 and 5 mantissa bits, no sign.
        {TexelLayout::RG11B10Float, {1.7f, 300, 0.02f, 0.5f}, {1.7f, 300, 0.02f, 1}, 1 / 32.0f},
        {TexelLayout::RG11B10Float, {-4, 65000, 1e-4f, 0}, {0, 65024, 1e-4f, 1}, 1 / 16.0f},
        {TexelLayout::RGBAFloat, {1e-30f, -1e30f, 0.3f, 2}, {1e-30f, -1e30f, 0.3f, 2}, 0},
        {TexelLayout::RFloat, {0.7f, 1, 1, 1}, {0.7f, 0, 0, 1}, 0},
        {TexelLayout::DepthStencil, {0.375f, 200, 0, 0}, {0.375f, 200, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        Color out = RoundTrip(c.layout, c.in);
        const float got[4] = {out.r, out.g, out.b, out.a};
        const float want[4] = {c.expected.r, c.expected.g, c.expected.b, c.expected.a};
        for (int i = 0; i < 4; ++i) {
            // Infinity minus infinity is not a number, so a nearness check could not pass here.
            if (std::isinf(want[i])) {
                EXPECT_TRUE(std::isinf(got[i])) << int(c.layout) << " channel " << i;
                continue;
            }
            // For a float layout the allowance grows with the value: 60000 at 1/1024 allows about
            // 58.6. An expected 0 allows nothing, so dropped channels must come back as exactly 0.
            float allowed = TexelFormat::IsFloat(c.layout) ? std::abs(want[i]) * c.tolerance : c.tolerance;
            EXPECT_NEAR(got[i], want[i], allowed) << "layout " << int(c.layout) << " channel " << i;
        }
    }
}

TEST(TexelFormat, HalfConversionIsExactOnItsOwnValuesAndRoundsToNearestEven) {
    // Every finite half converts to a float and back unchanged.
    for (uint32_t h = 0; h < 0x10000; ++h) {
        // An exponent of all ones marks infinity and NaN, which are left out of this loop.
        if ((h & 0x7C00) == 0x7C00) continue;
        ASSERT_EQ(TexelFormat::FloatToHalf(TexelFormat::HalfToFloat(uint16_t(h))), h) << h;
    }
    // Halfway between 1 and the next half (1 + 2^-10) rounds to the even one, 1.
    EXPECT_EQ(TexelFormat::FloatToHalf(1.0f + std::ldexp(1.0f, -11)), 0x3C00);
    // This lies halfway between 0x3C01 and 0x3C02. The even one is now the upper one, so the tie
    // rounds up where the previous one rounded down.
    EXPECT_EQ(TexelFormat::FloatToHalf(1.0f + 3 * std::ldexp(1.0f, -11)), 0x3C02);
    EXPECT_EQ(TexelFormat::FloatToHalf(65520.0f), 0x7C00);  // rounds past the largest half
    // The NaN's bits may change on the way, so only its being a NaN is checked.
    EXPECT_TRUE(std::isnan(TexelFormat::HalfToFloat(TexelFormat::FloatToHalf(std::nanf("")))));
    // Every 11-bit and 10-bit small float comes back unchanged.
    for (int bits : {6, 5})
        for (uint32_t v = 0; v < (31u << bits); ++v)
            ASSERT_EQ(TexelFormat::FloatToSmallFloat(TexelFormat::SmallFloatToFloat(v, bits), bits), v) << v;
}

TEST(Textures, LevelsAndSlicesHaveTheirOwnMemoryAndChecks) {
    FrameStepper frames;
    Texture2D texture(8, 4, TextureFormat::RGBAHalf, true);
    // The sizes run 8x4, 4x2, 2x1, 1x1. Each side halves until it reaches 1 and then stays there.
    EXPECT_EQ(texture.mipmapCount(), 4);
    EXPECT_EQ(texture.MipWidth(3), 1);
    EXPECT_EQ(texture.MipHeight(3), 1);
    // Level 1 is 4x2 texels of four 2-byte halves, so 64 bytes.
    EXPECT_EQ(texture.LevelBytes(1).size(), 4u * 2u * 8u);
    std::vector<Color> pixels(32, Color(2, 4, 0, 1));
    // One texel differs from the rest, so the averaged level shows whether its neighbours were
    // really mixed in.
    pixels[0] = Color(6, 4, 0, 1);
    texture.SetPixels(pixels);
    texture.Apply();
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0, 1).r, 3.0f);  // (6 + 2 + 2 + 2) / 4
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0, 3).g, 4.0f);
    // The pixel count must match the level, here 32. Levels run from 0 to 3, so 4 is refused as
    // well.
    EXPECT_THROW(texture.SetPixels(std::vector<Color>(3)), ArgumentException);
    EXPECT_THROW(texture.GetPixels(4), ArgumentException);
    texture.SetMipMapBias(-0.5f);
    EXPECT_FLOAT_EQ(texture.mipMapBias(), -0.5f);
    // The second argument gives up the readable copy, so reads after this throw. It has to be the
    // last step on this texture.
    texture.Apply(false, true);
    EXPECT_FALSE(texture.isReadable());
    EXPECT_THROW(texture.GetPixel(0, 0), InvalidOperationException);

    Texture2DArray array(4, 4, 3, TextureFormat::RFloat);
    array.SetPixel(1, 2, 2, Color(9, 0, 0, 1));
    EXPECT_FLOAT_EQ(array.GetPixel(1, 2, 2).r, 9.0f);
    // The same position in the neighbouring slice must stay untouched.
    EXPECT_FLOAT_EQ(array.GetPixel(1, 2, 1).r, 0.0f);
    EXPECT_THROW(array.GetPixel(1, 2, 3), ArgumentException);

    Cubemap cube(4, TextureFormat::RGBA32, true);
    // Faces do not shrink with the mip level; there are six at each one.
    EXPECT_EQ(cube.MipSlices(2), 6);
    cube.SetPixel(CubemapFace::NegativeZ, 3, 3, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(cube.GetPixel(CubemapFace::NegativeZ, 3, 3).g, 1.0f);
    EXPECT_THROW(cube.GetPixel(CubemapFace(6), 0, 0), ArgumentException);

    Texture3D volume(4, 4, 8, TextureFormat::R8, true);
    // The longest side sets the count, and here it is the depth: 8, 4, 2, 1. Depth halves along
    // with width and height, so level 1 has 4 slices and level 2 is 1x1x2.
    EXPECT_EQ(volume.mipmapCount(), 4);
    EXPECT_EQ(volume.MipSlices(1), 4);
    EXPECT_EQ(volume.GetPixels(2).size(), 1u * 1u * 2u);
    EXPECT_THROW(Texture2D(-1, 4), ArgumentException);
    // This would need 2^32 texels of 16 bytes, or 64 GiB, so the size has to be worked out in more
    // than 32 bits and refused.
    EXPECT_THROW(Texture2D(1 << 16, 1 << 16, TextureFormat::RGBAFloat), ArgumentException);
}

TEST(Textures, BuiltInPlainTextures) {
    FrameStepper frames;
    EXPECT_EQ(Texture2D::whiteTexture()->GetPixel(1, 1), Color::white);
    EXPECT_EQ(Texture2D::blackTexture()->GetPixel(1, 1), Color(0, 0, 0, 1));
    // An 8-bit channel has no exact 0.5, which falls between 127/255 and 128/255.
    EXPECT_NEAR(Texture2D::grayTexture()->GetPixel(1, 1).r, 0.5f, 1 / 255.0f);
    // Repeated calls return the same texture object, so callers can compare by pointer.
    EXPECT_EQ(Texture2D::blackTexture(), Texture2D::blackTexture());
}
