/*
 * Follows a picture from a UI component into the atlas and back. Giving a component a path and a
 * picture makes it request a place; once frames have packed it, the component shows a sprite on
 * the atlas texture, or the atlas texture itself through a uv rectangle. Other tests take the
 * place away or destroy the component, and check that it returns to its own picture or gives up
 * its request. The last two switch on pixel drawing and read the atlas back, so they also check
 * what was drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AtlasTestFixture.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "ui/atlas/DynamicImageExtensions.h"
#include "ui/atlas/UIDynamicImage.h"
#include "ui/atlas/UIDynamicRawImage.h"

using namespace atlastest;

namespace {

class DynamicImageTest : public AtlasTest {
protected:
    // The base constructor has already installed the asset and settings, so Start can run here and
    // the tests begin with a 256 x 256 atlas named "ui".
    DynamicImageTest() { Start({Setting("ui", ESpritePackerStrategyType::GPUDraw, 256)}); }
    UIDynamicImage* MakeImage(const std::string& atlasName = "ui") {
        auto* image = Zemble::GameObject::Create("Image")->AddComponent<UIDynamicImage>();
        // Named before a picture is set, because the request goes to the named atlas during
        // SetSprite itself.
        image->SetDynamicAtlasName(atlasName);
        return image;
    }
    Zemble::Sprite* MakeSprite(const Zemble::Rect& rect = Zemble::Rect(0, 0, 20, 10)) {
        // Pivot, pixels per unit and the four border values all differ from one another, so a
        // value that is lost or swapped on the way to the atlas sprite shows up.
        return Zemble::Sprite::Create(Source(64, 64), rect, Zemble::Vector2(0.25f, 0.5f), 50.0f, Zemble::Vector4(1, 2, 3, 4));
    }
    Zemble::Texture2D* AtlasTexture() { return DynamicAtlasManager::Instance().GetDynamicAtlas("ui")->packedTexture(); }
};

} // namespace

TEST_F(DynamicImageTest, AnImageSwitchesToAnAtlasSpriteThatKeepsThePivotPixelsPerUnitAndBorder) {
    UIDynamicImage* image = MakeImage();
    Zemble::Sprite* own = MakeSprite();
    image->SetSprite("icons/a", own);
    // Until the cycle finishes the image goes on showing its own sprite; the request shows just in
    // the id, where -1 means none.
    EXPECT_EQ(image->sprite(), own);
    EXPECT_NE(image->spritePackId(), -1);
    RunIdle();
    Zemble::Sprite* shown = image->sprite();
    // A different sprite object is shown now, cut from the atlas texture but with the size and
    // layout values of the original.
    ASSERT_NE(shown, own);
    EXPECT_EQ(shown->texture(), AtlasTexture());
    EXPECT_EQ(shown->rect().width, 20);
    EXPECT_EQ(shown->normalizedPivot(), Zemble::Vector2(0.25f, 0.5f));
    EXPECT_EQ(shown->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(shown->border(), Zemble::Vector4(1, 2, 3, 4));
    EXPECT_EQ(image->originalSpriteValue(), own);

    // A new picture replaces the atlas sprite, which the image made and now destroys.
    Zemble::Ref<Zemble::Sprite> made(shown);
    Zemble::Sprite* other = MakeSprite(Zemble::Rect(20, 0, 10, 10));
    image->SetSprite("icons/b", other);
    // Steps the engine frame without a manager step, so the atlas sprite can only have gone
    // because SetSprite gave it up. The caller's own sprite is not the image's to destroy and
    // survives.
    frames.Step();
    EXPECT_FALSE(made);
    EXPECT_TRUE(Zemble::Ref<Zemble::Sprite>(own));
}

TEST_F(DynamicImageTest, ImagesThatCannotUseAnAtlasStayPlain) {
    struct Case {
        std::string name, atlas, path;
        Zemble::Rect rect;
    };
    // Each case has one thing wrong and the rest valid, so a failure points at the check that let
    // it through.
    for (const Case& c : std::vector<Case>{{"empty path", "ui", "", Zemble::Rect(0, 0, 8, 8)},
                                           {"unknown atlas", "nope", "icons/a", Zemble::Rect(0, 0, 8, 8)},
                                           {"zero rectangle", "ui", "icons/a", Zemble::Rect(0, 0, 0, 0)}}) {
        SCOPED_TRACE(c.name);
        UIDynamicImage* image = MakeImage(c.atlas);
        Zemble::Sprite* own = MakeSprite(c.rect);
        image->SetSprite(c.path, own);
        RunIdle();
        EXPECT_EQ(image->spritePackId(), -1);
        EXPECT_EQ(image->sprite(), own);
    }
    // None of the three left a request behind in the atlas that does exist.
    EXPECT_EQ(DynamicAtlasManager::Instance().GetDynamicAtlas("ui")->liveCount(), 0u);
}

TEST_F(DynamicImageTest, TwoImagesShareOnePlaceAndOneDestroyedLeavesTheOther) {
    UIDynamicImage* a = MakeImage();
    UIDynamicImage* b = MakeImage();
    Zemble::Sprite* own = MakeSprite();
    a->SetSprite("icons/a", own);
    b->SetSprite("icons/a", own);
    // Path and rectangle are the same for both, so they share one request, and the atlas counts
    // one live sprite for two images.
    EXPECT_EQ(a->spritePackId(), b->spritePackId());
    RunIdle();
    EXPECT_EQ(a->sprite()->texture(), AtlasTexture());
    EXPECT_EQ(b->sprite()->texture(), AtlasTexture());
    EXPECT_EQ(a->sprite()->rect(), b->sprite()->rect());
    // The reference tells whether b itself survived the destruction of a, before its members are
    // read.
    Zemble::Ref<UIDynamicImage> keep(b);
    Zemble::Object::DestroyImmediate(a->gameObject());
    auto* atlas = DynamicAtlasManager::Instance().GetDynamicAtlas("ui");
    // The shared request lives on as long as one receiver is left on it.
    EXPECT_EQ(atlas->liveCount(), 1u);
    ASSERT_TRUE(keep);
    EXPECT_TRUE(keep->receiverRegistered());
    EXPECT_EQ(keep->sprite()->texture(), AtlasTexture());
}

TEST_F(DynamicImageTest, ARawImageShowsTheAtlasTextureWithTheSpritesUvRectangle) {
    auto* raw = Zemble::GameObject::Create("Raw")->AddComponent<UIDynamicRawImage>();
    raw->SetDynamicAtlasName("ui");
    Zemble::Texture2D* texture = Source(32, 16);
    raw->SetTexture("photos/a", texture);
    RunIdle();
    ASSERT_EQ(raw->texture(), AtlasTexture());
    // The atlas is 256 wide and high, so the 32 x 16 picture takes 32 / 256 = 0.125 of the width
    // and 16 / 256 = 0.0625 of the height.
    EXPECT_FLOAT_EQ(raw->uvRect().width, 32.0f / 256.0f);
    EXPECT_FLOAT_EQ(raw->uvRect().height, 16.0f / 256.0f);
}

// A placed request that a later repack finds no place for is dropped: its images, shown from
// the atlas until then, go back to their own pictures, and asking again requests anew.
TEST_F(DynamicImageTest, ImagesWhosePlaceIsLostShowTheirOwnPicturesAgain) {
    UIDynamicImage* image = MakeImage();
    Zemble::Sprite* own = MakeSprite();
    image->SetSprite("icons/a", own);
    auto* raw = Zemble::GameObject::Create("Raw")->AddComponent<UIDynamicRawImage>();
    raw->SetDynamicAtlasName("ui");
    Zemble::Texture2D* texture = Source(32, 16);
    raw->SetTexture("photos/a", texture);
    RunIdle();
    ASSERT_EQ(image->sprite()->texture(), AtlasTexture());
    ASSERT_EQ(raw->texture(), AtlasTexture());
    Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlas* atlas = DynamicAtlasManager::Instance().GetDynamicAtlas("ui");
    // The failure is reported by calling the atlas directly, in place of a repack that runs out of
    // room. The id has to be read from the component beforehand, as it is -1 afterwards.
    atlas->OnRectPackFailed(image->spritePackId());
    atlas->OnRectPackFailed(raw->spritePackId());
    EXPECT_EQ(atlas->liveCount(), 0u);
    EXPECT_EQ(image->sprite(), own);
    EXPECT_EQ(image->spritePackId(), -1);
    EXPECT_EQ(raw->texture(), texture);
    // The uv rectangle has to return to the full texture as well; with the atlas window left in
    // place, the raw image would show a small part of its own picture.
    EXPECT_EQ(raw->uvRect(), Zemble::Rect(0, 0, 1, 1));
    EXPECT_EQ(raw->spritePackId(), -1);
    // Given the same picture again, each asks the atlas anew and is placed.
    image->SetSprite("icons/b", own);
    // The pictures are the old ones but the paths are new, so these requests differ from the ones
    // that failed.
    raw->SetTexture("photos/b", texture);
    RunIdle();
    EXPECT_EQ(image->sprite()->texture(), AtlasTexture());
    EXPECT_EQ(raw->texture(), AtlasTexture());
}

TEST_F(DynamicImageTest, ThePictureSettersRouteToDynamicImagesAndSetPlainOnesDirectly) {
    UIDynamicImage* dynamic = MakeImage();
    auto* plain = Zemble::GameObject::Create("Plain")->AddComponent<Zemble::UI::Image>();
    Zemble::Sprite* own = MakeSprite();
    // Same call for both kinds: the dynamic image records the path and requests a place, while the
    // plain one has no use for the path and takes the sprite at once. No frame is needed to see
    // either.
    DynamicImageExtensions::SetSprite(dynamic, "icons/a", own);
    DynamicImageExtensions::SetSprite(plain, "icons/a", own);
    EXPECT_EQ(dynamic->CurrentPath(), "icons/a");
    EXPECT_NE(dynamic->spritePackId(), -1);
    EXPECT_EQ(plain->sprite(), own);

    auto* rawDynamic = Zemble::GameObject::Create("RawD")->AddComponent<UIDynamicRawImage>();
    rawDynamic->SetDynamicAtlasName("ui");
    auto* rawPlain = Zemble::GameObject::Create("RawP")->AddComponent<Zemble::UI::RawImage>();
    Zemble::Texture2D* texture = Source(8, 8);
    DynamicImageExtensions::SetTexture(rawDynamic, "photos/a", texture);
    DynamicImageExtensions::SetTexture(rawPlain, "photos/a", texture);
    EXPECT_EQ(rawDynamic->CurrentPath(), "photos/a");
    EXPECT_EQ(rawPlain->texture(), texture);
}

// An item template instantiated inactive, given its picture and destroyed unseen: the atlas
// request is released, and the cycle that places the picture tells nobody freed.
TEST_F(DynamicImageTest, ImagesGivenAPictureWhileInactiveAndDestroyedUnseenLeaveTheAtlas) {
    Zemble::GameObject* item = Zemble::GameObject::Create("Item");
    // Deactivated before the component is added, so the component does not awake; the asserts
    // below make sure of that.
    item->SetActive(false);
    auto* image = item->AddComponent<UIDynamicImage>();
    image->SetDynamicAtlasName("ui");
    image->SetSprite("icons/a", MakeSprite());
    Zemble::GameObject* photo = Zemble::GameObject::Create("Photo");
    // Parented before its component is added: the photo is active itself, and its inactive parent
    // is what keeps the raw image from awaking.
    photo->transform()->SetParent(item->transform(), false);
    auto* raw = photo->AddComponent<UIDynamicRawImage>();
    raw->SetDynamicAtlasName("ui");
    raw->SetTexture("photos/a", Source(16, 16));
    ASSERT_FALSE(image->awoken());
    ASSERT_FALSE(raw->awoken());
    // Registration happens when the picture is set and does not wait for awaking, so the release
    // must not depend on awaking either.
    ASSERT_TRUE(image->receiverRegistered());
    ASSERT_TRUE(raw->receiverRegistered());
    ASSERT_EQ(DynamicAtlasManager::Instance().GetDynamicAtlas("ui")->liveCount(), 2u);
    // Takes the child photo along, so both requests have to be released by this one call.
    Zemble::Object::DestroyImmediate(item);
    EXPECT_EQ(DynamicAtlasManager::Instance().GetDynamicAtlas("ui")->liveCount(), 0u);
    // Steps the manager after the destruction: a receiver left registered would be called here
    // through a dangling pointer.
    RunIdle();
}

namespace {

// An 8 x 8 picture of one colour of its own: image i of a hundred.
Zemble::Color IconColor(int i) { return Zemble::Color(0.05f + 0.1f * float(i % 10), 0.05f + 0.1f * float(i / 10), 0.5f, 1); }

// A readable copy of an atlas texture, to read its pixels back.
Zemble::Texture2D* ReadBack(Zemble::Texture2D* atlas) {
    // Same size as the atlas, so pixel positions carry over unchanged. The caller destroys the
    // copy.
    auto* copy = Zemble::Object::Create<Zemble::Texture2D>(atlas->width(), atlas->height());
    Zemble::Graphics::CopyTexture(atlas, copy);
    return copy;
}

// An image of the named atlas given an own sprite: a side x side picture of one colour.
UIDynamicImage* ColourImage(const std::string& atlas, const std::string& path, int side, const Zemble::Color& colour,
                            Zemble::Sprite*& own) {
    auto* picture = Zemble::Object::Create<Zemble::Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) picture->SetPixel(x, y, colour);
    picture->Apply(false);
    // The sprite goes back through the reference parameter, so that a test can later tell whether
    // the image shows this very object or an atlas sprite.
    own = Zemble::Sprite::Create(picture, Zemble::Rect(0, 0, float(side), float(side)), Zemble::Vector2(0.5f, 0.5f), 100.0f,
                                 Zemble::Vector4());
    auto* image = Zemble::GameObject::Create(path)->AddComponent<UIDynamicImage>();
    image->SetDynamicAtlasName(atlas);
    image->SetSprite(path, own);
    return image;
}

// The device draws pixels while one lives (the fixture's device only records).
struct Painting {
    // Switched through a scope object, so drawing is turned off again even when a failed ASSERT
    // leaves the test early.
    Painting() { Zemble::GraphicsDevice::current().SetRasterization(true); }
    ~Painting() { Zemble::GraphicsDevice::current().SetRasterization(false); }
};

// The tolerance of 0.02 leaves room for rounding in the texture, while icon colours differ by at
// least 0.1 in red or green: icon 36 has red 0.65 and icon 37 has 0.75. Alpha is not compared.
bool Near(const Zemble::Color& a, const Zemble::Color& b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

} // namespace

// A full-repack atlas of 128 x 128 holds 64 rectangles a cycle; asked for a hundred icons of
// 8 x 8, it places what its arrays hold, reports the rest, and comes to rest. Every image then
// shows its own pixels: from its own place in the atlas, or from its own sprite.
TEST_F(AtlasTest, MoreIconsThanOneCycleHoldsEachEndOnTheirOwnPixels) {
    // Comes before Start and the requests, so that the first cycle is already drawn in pixels.
    Painting painting;
    Start({Setting("icons", ESpritePackerStrategyType::GPUDraw, 128)});
    Zemble::Texture2D* atlasTexture = DynamicAtlasManager::Instance().GetDynamicAtlas("icons")->packedTexture();
    std::vector<UIDynamicImage*> images;
    std::vector<Zemble::Sprite*> own;
    for (int i = 0; i < 100; ++i) {
        // The new element is filled through a reference that is used during the next call alone,
        // so later growth of the vector does not matter.
        own.emplace_back();
        images.push_back(ColourImage("icons", "icons/" + std::to_string(i), 8, IconColor(i), own.back()));
    }
    RunIdle(40);
    // RunIdle also returns when its bound is used up, so coming to rest has to be checked
    // separately.
    ASSERT_EQ(DynamicAtlasManager::Instance().workingAtlas(), nullptr) << "the atlas keeps repacking";
    // Requests that found no place must not be queued again by themselves; these extra frames
    // would show a cycle started for them.
    Frames(5);
    EXPECT_EQ(DynamicAtlasManager::Instance().workingAtlas(), nullptr) << "a later cycle started";

    Zemble::Texture2D* pixels = ReadBack(atlasTexture);
    int inAtlas = 0, onOwn = 0;
    std::vector<Zemble::Rect> places;
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        Zemble::Sprite* shown = images[size_t(i)]->sprite();
        ASSERT_NE(shown, nullptr);
        if (shown->texture() != atlasTexture) {
            // An image outside the atlas has to show the very sprite it was given, not merely one
            // of the same colour.
            EXPECT_EQ(shown, own[size_t(i)]);
            ++onOwn;
            continue;
        }
        ++inAtlas;
        const Zemble::Rect r = shown->rect();
        EXPECT_EQ(r.width, 8);
        EXPECT_EQ(r.height, 8);
        // Compared with the places collected so far, which covers each pair once.
        for (const Zemble::Rect& other : places) EXPECT_FALSE(r.Overlaps(other)) << r.ToString() << " and " << other.ToString();
        places.push_back(r);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Reads at the place the image's sprite points to, so this fails both when the
                // wrong icon was drawn there and when the sprite points to the wrong place.
                const Zemble::Color c = pixels->GetPixel(int(r.x) + x, int(r.y) + y);
                ASSERT_TRUE(Near(c, IconColor(i))) << "at " << x << "," << y << " of " << r.ToString() << ": " << c.r << "," << c.g << "," << c.b;
            }
    }
    // The two groups add up to the 100 images, and the 36 failure reports match the images left on
    // their own sprites.
    EXPECT_EQ(inAtlas, 64);
    EXPECT_EQ(onOwn, 36);
    EXPECT_EQ(log.Count("[OnRectPackFailed]"), 36);
    Zemble::Object::DestroyImmediate(pixels);
}

// A 1 x 1 atlas from the settings: the frame steps never throw; a 1 x 1 sprite gets the atlas,
// the larger one is reported and keeps its own sprite.
TEST_F(AtlasTest, AOneByOneAtlasPacksWhatFitsAndItsFrameStepsDoNotThrow) {
    Painting painting;
    Start({Setting("dot", ESpritePackerStrategyType::GPUDraw, 1)});
    Zemble::Texture2D* atlasTexture = DynamicAtlasManager::Instance().GetDynamicAtlas("dot")->packedTexture();
    std::vector<UIDynamicImage*> images;
    std::vector<Zemble::Sprite*> own;
    // The sides give the colours 11 and 22, with red and green of 0.15 and 0.25, so the single
    // atlas pixel tells which of the two was drawn.
    for (int side : {1, 2}) {
        own.emplace_back();
        images.push_back(ColourImage("dot", "dots/" + std::to_string(side), side, IconColor(side * 11), own.back()));
    }
    EXPECT_NO_THROW(RunIdle(20));
    // The 2 x 2 sprite can never fit; the atlas must drop it and come to rest instead of trying it
    // again in every cycle.
    EXPECT_EQ(DynamicAtlasManager::Instance().workingAtlas(), nullptr);
    EXPECT_EQ(images[0]->sprite()->texture(), atlasTexture);
    Zemble::Texture2D* pixels = ReadBack(atlasTexture);
    EXPECT_TRUE(Near(pixels->GetPixel(0, 0), IconColor(11)));
    EXPECT_EQ(images[1]->sprite(), own[1]);
    // The report names the larger sprite and comes once, although the frames go on until the atlas
    // is idle.
    EXPECT_EQ(log.Count("[OnRectPackFailed] Sprite 'dots/2'"), 1);
    Zemble::Object::DestroyImmediate(pixels);
}

