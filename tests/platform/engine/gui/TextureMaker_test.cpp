/*
 * Makes textures with TextureMaker and checks their size, sampling settings and pixels. Shapes are
 * turned into rows of text by Picture and compared with drawings in the test, while most solid
 * colours are compared channel by channel with room for 8-bit rounding. Single-pixel textures are
 * expected to be point filtered and sized ones bilinear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/gui/TextureMaker.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"

using namespace Takrel;
using Zemble::Color;
using Zemble::Texture2D;

namespace {

// Channels of exactly 0 and 1 survive storage in bytes unchanged, so Picture can compare with ==
// and needs no tolerance.
const Color kFg(1, 1, 1, 1);
const Color kBg(0, 0, 0, 0);

// Rows from the top, '#' for foreground.
std::vector<std::string> Picture(const Texture2D& t) {
    std::vector<std::string> rows;
    // Texture row 0 is the bottom one, so counting down puts the top row first, as a drawing in
    // the source reads.
    for (int y = t.height() - 1; y >= 0; --y) {
        std::string row;
        // Only an exact match counts as foreground; a blended or wrong colour shows as '.', the
        // same as background.
        for (int x = 0; x < t.width(); ++x) row += t.GetPixel(x, y) == kFg ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(TextureMaker, GrayIsOnePointFilteredPixel) {
    Zemble::FrameStepper frames;
    Texture2D* t = TextureMaker::Gray(0.215f);
    ASSERT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), 1);
    EXPECT_EQ(t->format(), Zemble::TextureFormat::RGBA32);
    EXPECT_EQ(t->filterMode(), Zemble::FilterMode::Point);
    EXPECT_EQ(t->wrapMode(), Zemble::TextureWrapMode::Clamp);
    EXPECT_EQ(t->mipmapCount(), 1);
    Color c = t->GetPixel(0, 0);
    // A byte can't hold 0.215 exactly: 0.215 * 255 = 54.825, and 54 or 55 over 255 is less than
    // one step away.
    EXPECT_NEAR(c.r, 0.215f, 1.0f / 255);
    EXPECT_NEAR(c.g, 0.215f, 1.0f / 255);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(TextureMaker, SolidTexturesComeAsOnePointPixelOrASizedBilinearSquare) {
    Zemble::FrameStepper frames;
    // The alpha of 0.25 shows that a colour's own alpha is kept, whereas the grey case below
    // expects an alpha of 1.
    const Color teal(0, 0.5f, 0.5f, 0.25f);
    struct Case {
        const char* name;
        Texture2D* texture;
        int size;
        Zemble::FilterMode filter;
        Color colour;
    } cases[] = {
        {"Monochromatic(colour)", TextureMaker::Monochromatic(teal), 1, Zemble::FilterMode::Point, teal},
        {"Monochromatic(size, colour)", TextureMaker::Monochromatic(3, teal), 3, Zemble::FilterMode::Bilinear, teal},
        {"Gray(size, grey)", TextureMaker::Gray(4, 0.5f), 4, Zemble::FilterMode::Bilinear, Color(0.5f, 0.5f, 0.5f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.texture->width(), c.size);
        EXPECT_EQ(c.texture->height(), c.size);
        EXPECT_EQ(c.texture->filterMode(), c.filter);
        EXPECT_EQ(c.texture->wrapMode(), Zemble::TextureWrapMode::Clamp);
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const Color p = c.texture->GetPixel(x, y);
                EXPECT_NEAR(p.r, c.colour.r, 1.0f / 255);
                EXPECT_NEAR(p.g, c.colour.g, 1.0f / 255);
                EXPECT_NEAR(p.b, c.colour.b, 1.0f / 255);
                EXPECT_NEAR(p.a, c.colour.a, 1.0f / 255);
            }
    }
}

TEST(TextureMaker, CornersLightTheirQuarterWithYFromTheBottom) {
    Zemble::FrameStepper frames;
    // size 5, h = 2: the row and column 2 stay background in every corner.
    struct Case {
        const char* name;
        // The four corner makers share this signature: size, foreground, background. The pictures
        // list the top row first, so the bottom corners, lit at y 0 and 1, appear in the last two
        // strings.
        Texture2D* (*make)(int, const Color&, const Color&);
        std::vector<std::string> picture;
    } cases[] = {
        {"top left", TextureMaker::CornerTopLeft, {"##...", "##...", ".....", ".....", "....."}},
        {"top right", TextureMaker::CornerTopRight, {"...##", "...##", ".....", ".....", "....."}},
        {"bottom left", TextureMaker::CornerBottomLeft, {".....", ".....", ".....", "##...", "##..."}},
        {"bottom right", TextureMaker::CornerBottomRight, {".....", ".....", ".....", "...##", "...##"}},
    };
    for (const Case& c : cases) {
        Texture2D* t = c.make(5, kFg, kBg);
        EXPECT_EQ(Picture(*t), c.picture) << c.name;
        EXPECT_EQ(t->filterMode(), Zemble::FilterMode::Bilinear) << c.name;
        EXPECT_EQ(t->wrapMode(), Zemble::TextureWrapMode::Clamp) << c.name;
    }
}

// Even sizes make these shapes lopsided. In the cross, the falling line is x + y = 4, so at y = 3
// it lights x = 1, but at y = 0 it would need x = 4, outside the texture, leaving only the pixel
// at x = 0. In the dot, x = 0 gives (0-3)^2 = 9, which is not below 9, so column 0 and row 0 stay
// empty, while (1, 1) gives 4 + 4 = 8 and is lit.
TEST(TextureMaker, CrossDotAndSolid) {
    Zemble::FrameStepper frames;
    // |x - y| <= 0 or |x + y - 4| <= 0, y from the bottom.
    EXPECT_EQ(Picture(*TextureMaker::Cross(4, 0, kFg, kBg)), (std::vector<std::string>{".#.#", "..#.", ".#.#", "#..."}));
    // h = 3: (x-3)^2 + (y-3)^2 < 9.
    EXPECT_EQ(Picture(*TextureMaker::Dot(6, kFg, kBg)),
              (std::vector<std::string>{".#####", ".#####", ".#####", ".#####", ".#####", "......"}));
    Texture2D* solid = TextureMaker::Monochromatic(3, Color(0, 0, 0, 0));
    EXPECT_EQ(solid->width(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(solid->GetPixel(x, y), Color(0, 0, 0, 0));
    EXPECT_EQ(solid->filterMode(), Zemble::FilterMode::Bilinear);
    // A negative size is refused with an exception, so no texture comes back.
    EXPECT_THROW(TextureMaker::Dot(-1, kFg, kBg), Zemble::ArgumentException);
}
