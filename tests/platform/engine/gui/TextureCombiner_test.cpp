/*
 * Packs small one-colour textures into atlases, through the TextureCombiner singleton and through
 * Texture2D::PackTextures directly, and checks the rectangles that come back. Rectangles are
 * fractions of the atlas, so 8 texels of a 16 wide atlas read as 0.5. The singleton finds an
 * earlier atlas by the names of the textures and outlives each test, so the fixture clears it
 * before and after. The last test needs no fixture, since it packs into textures of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/gui/TextureCombiner.h"

using Takrel::TextureCombiner;
using Zemble::Color;
using Zemble::Rect;
using Zemble::Texture2D;

namespace {

class TextureCombinerTest : public ::testing::Test {
protected:
    void SetUp() override { TextureCombiner::Instance().Clear(); }
    void TearDown() override { TextureCombiner::Instance().Clear(); }
    // The name matters as much as the pixels, because the combiner matches on it. A single fill
    // colour lets one texel tell which source a part of the atlas came from.
    Texture2D* Make(const char* name, int w, int h, const Color& fill) {
        auto* t = Zemble::Object::Create<Texture2D>(w, h);
        t->SetName(name);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, fill);
        return t;
    }
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(r.x, x);
        EXPECT_FLOAT_EQ(r.y, y);
        EXPECT_FLOAT_EQ(r.width, w);
        EXPECT_FLOAT_EQ(r.height, h);
    }

    Zemble::FrameStepper frames;
};

TEST_F(TextureCombinerTest, PacksOnceAndAnswersEachCallInItsOwnOrder) {
    // The names sort the other way round from the first call's order, so rectangles handed back in
    // name order would fail the colour check below.
    Texture2D* red = Make("b_red", 8, 8, Color(1, 0, 0, 1));
    Texture2D* blue = Make("a_blue", 8, 8, Color(0, 0, 1, 1));
    auto& combiner = TextureCombiner::Instance();
    // Packs are counted from this value, so the test doesn't rely on Clear setting the counter to
    // zero.
    int before = combiner.packCount();

    Texture2D* atlas = nullptr;
    std::vector<Rect> rects;
    std::vector<Texture2D*> first = {red, blue};
    combiner.Combine(first, atlas, rects);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "Combined Atlas");
    EXPECT_EQ(atlas->hideFlags(), Zemble::HideFlags::DontSave);
    EXPECT_FALSE(atlas->isReadable());
    // Two 8 x 8 textures side by side fill 16 x 8 exactly, with no gap between them.
    EXPECT_EQ(atlas->width(), 16);
    EXPECT_EQ(atlas->height(), 8);
    ASSERT_EQ(rects.size(), 2u);
    // Each rectangle shows its own texture.
    for (size_t i = 0; i < 2; ++i) {
        // Scales the fraction back to texels and steps one inside the rectangle: 0.5 * 16 + 1 = 9.
        // If rounding left the product just under 8, the cast would give 7 and the sum 8, still
        // within the right-hand texture.
        int px = int(rects[i].x * float(atlas->width())) + 1;
        EXPECT_EQ(atlas->LoadTexel(px, 1), first[i]->GetPixel(0, 0)) << i;
    }

    Texture2D* again = nullptr;
    std::vector<Rect> swapped;
    std::vector<Texture2D*> second = {blue, red};
    combiner.Combine(second, again, swapped);
    EXPECT_EQ(again, atlas) << "the same names give the same atlas";
    EXPECT_EQ(combiner.packCount(), before + 1) << "without packing again";
    ASSERT_EQ(swapped.size(), 2u);
    // The atlas hasn't moved, only the order of the question, so the answers are compared
    // crosswise.
    ExpectRect(swapped[0], rects[1].x, rects[1].y, rects[1].width, rects[1].height);
    ExpectRect(swapped[1], rects[0].x, rects[0].y, rects[0].width, rects[0].height);

    // A dead atlas is packed anew under the same names.
    Zemble::Object::DestroyImmediate(atlas);
    // The pack count is the proof of a rebuild here; the new pointer is only checked against null,
    // as the old one no longer names a live texture.
    combiner.Combine(first, again, swapped);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(combiner.packCount(), before + 2);
}

TEST_F(TextureCombinerTest, TexturesSharingANameShareOneRectangle) {
    Texture2D* one = Make("same", 4, 4, Color(1, 1, 1, 1));
    Texture2D* two = Make("same", 4, 4, Color(0, 0, 0, 1));
    Texture2D* atlas = nullptr;
    std::vector<Rect> rects;
    std::vector<Texture2D*> input = {one, two};
    TextureCombiner::Instance().Combine(input, atlas, rects);
    ASSERT_EQ(rects.size(), 2u);
    // One texture's width, not 8: the second "same" got no room of its own, and both inputs answer
    // with the whole atlas.
    EXPECT_EQ(atlas->width(), 4);
    ExpectRect(rects[0], 0, 0, 1, 1);
    ExpectRect(rects[1], 0, 0, 1, 1);
}

TEST_F(TextureCombinerTest, NothingForAnEmptyOrNullInput) {
    // Both outputs start out filled, so the checks fail unless the call overwrites them. The
    // made-up pointer is only compared, not followed.
    Texture2D* atlas = reinterpret_cast<Texture2D*>(1);
    std::vector<Rect> rects(3);
    TextureCombiner::Instance().Combine({}, atlas, rects);
    EXPECT_EQ(atlas, nullptr);
    EXPECT_TRUE(rects.empty());
    // One null entry is enough to get no atlas, even beside a usable texture.
    std::vector<Texture2D*> withNull = {Make("x", 2, 2, Color(1, 1, 1, 1)), nullptr};
    TextureCombiner::Instance().Combine(withNull, atlas, rects);
    EXPECT_EQ(atlas, nullptr);
}

TEST(PackTexturesTest, RectanglesInInputOrderAndLargeSetsScaledToTheLimit) {
    Zemble::FrameStepper frames;
    Texture2D small(4, 4), tall(4, 8), wide(8, 4);
    Texture2D atlas(0, 0);
    std::vector<Texture2D*> input = {&small, &tall, &wide};
    auto rects = atlas.PackTextures(input, 0, 64);
    ASSERT_EQ(rects.size(), 3u);
    // The three areas are 16 + 32 + 32 = 80 texels, which fit in 16 x 8 = 128. The 4 wide texture
    // then takes 4 / 16 = 0.25 of the width, and the 8 high one 8 / 8 = 1.
    EXPECT_EQ(atlas.width(), 16);
    EXPECT_EQ(atlas.height(), 8);
    EXPECT_FLOAT_EQ(rects[1].height, 1.0f) << "the tall one spans the atlas";
    EXPECT_FLOAT_EQ(rects[0].width, 0.25f);
    // No two rectangles overlap.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Overlaps(rects[j])) << i << " " << j;

    // Two 64 x 64 textures can't both fit in 64 x 64 at full size, so they have to shrink. The
    // width check on the second shows that it was scaled and not dropped.
    Texture2D big(64, 64), also(64, 64);
    std::vector<Texture2D*> large = {&big, &also};
    Texture2D limited(0, 0);
    auto scaled = limited.PackTextures(large, 2, 64);
    EXPECT_LE(limited.width(), 64);
    EXPECT_LE(limited.height(), 64);
    EXPECT_GT(scaled[1].width, 0.0f);
    EXPECT_FALSE(scaled[0].Overlaps(scaled[1]));
}

} // namespace
