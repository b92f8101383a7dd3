// Safe-area panels from a scripted device answer, the canvas scaler's match by aspect ratio and
// the cover fit of a raw image.
#include <gtest/gtest.h>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/ResolutionAdapter.h"
#include "ui/ResolutionImageAdapter.h"
#include "ui/SafeAreaAdpater.h"

using namespace Zemble;

namespace {

// Shared setup for a notched phone in landscape. SafeAreaAdpater keeps static state, so the
// fixture resets it on both sides of a test; otherwise a layout or a callback from one test would
// show up in the next.
class SafeArea : public ::testing::Test {
protected:
    FrameStepper frames;
    // The area is 132 pixels in from the left and ends at 132 + 2424 = 2556, which leaves another
    // 132 on the right of the 2688-pixel screen. Tests change these members to script the next
    // answer.
    Rect area{132, 0, 2424, 1242};
    int deviceW = 2688, deviceH = 1242;
    int queries = 0;
    int callbacks = 0;
    GameObject* root = nullptr;

    void SetUp() override {
        Screen::SetResolution(2688, 1242);
        SafeAreaAdpater::ResetShared();
        // The query captures this fixture and reads its members at call time, so changing area
        // later takes effect at the next question. TearDown has to unset it before the fixture
        // goes.
        SafeAreaAdpater::SetSafeAreaQuery([this](Rect& r, std::int32_t& w, std::int32_t& h) {
            ++queries;
            r = area;
            w = deviceW;
            h = deviceH;
        });
        root = GameObject::Create("Panel");
        root->AddComponent<Canvas>();
        root->AddComponent<UI::CanvasScaler>()->referenceResolution = Vector2(1334, 750);
    }
    void TearDown() override {
        SafeAreaAdpater::SetSafeAreaChangeCallBack(nullptr);
        SafeAreaAdpater::SetSafeAreaQuery(nullptr);
        SafeAreaAdpater::ResetShared();
        Screen::Reset();
    }
    RectTransform* Panel() {
        GameObject* go = GameObject::Create("Safe");
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetParent(root->transform(), false);
        rt->SetSizeDelta(Vector2(0, 0));  // a full-screen panel
        // Bind comes last, when the panel already has its parent and its zero size delta.
        SafeAreaAdpater::Bind(go);
        return rt;
    }
};

TEST_F(SafeArea, NotchedDeviceGivesReferenceOffsetsAndCallsBack) {
    // The callback is set before the panel exists, so the first layout is what triggers it.
    SafeAreaAdpater::SetSafeAreaChangeCallBack([this] { ++callbacks; });
    RectTransform* rt = Panel();
    EXPECT_EQ(SafeAreaAdpater::referenceResolution(), Vector2(1334, 750));
    frames.Step();
    // The offsets agree with cutting to whole reference units: 132 x 1334 / 2688 = 65.5 gives 65,
    // and the width 2424 x 1334 / 2688 = 1202.98 gives 1202. The right offset is then 65 + 1202 -
    // 1334 = -67, not a mirror of the left one.
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 65.0f);
    EXPECT_FLOAT_EQ(rt->offsetMax().x, -67.0f);
    EXPECT_EQ(callbacks, 1);
    frames.Step(3);
    EXPECT_EQ(callbacks, 1);  // laid out already

    // A later callback runs at once; a later panel is laid out when it awakes.
    int late = 0;
    SafeAreaAdpater::SetSafeAreaChangeCallBack([&] { ++late; });
    EXPECT_EQ(late, 1);
    RectTransform* second = Panel();
    // No frame is stepped here, so the offset must come from binding itself.
    EXPECT_FLOAT_EQ(second->offsetMin().x, 65.0f);
}

TEST_F(SafeArea, AsksAtMostOncePerSecondOfGameTime) {
    Panel();
    frames.Step(10, 0.05);  // half a second
    EXPECT_EQ(queries, 1);
    // Twelve more steps bring the total to 22 x 0.05 = 1.1 seconds, past the one-second gap, so a
    // second question is due.
    frames.Step(12, 0.05);
    EXPECT_EQ(queries, 2);
}

TEST_F(SafeArea, FullScreenSafeAreaOrANegativeLeftOffsetIsLeftAlone) {
    SafeAreaAdpater::SetSafeAreaChangeCallBack([this] { ++callbacks; });
    area = Rect(0, 0, 2688, 1242);
    RectTransform* rt = Panel();
    frames.Step();
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(SafeAreaAdpater::safeAreaChanged());

    area = Rect(132, 0, 2424, 1242);
    // The panel now has a left offset of its own below zero, and the device reports the notch
    // again. The panel must keep its -10.
    rt->SetOffsetMin(Vector2(-10, 0));
    // More than a second has to pass, or the adapter would not ask the device again and the new
    // area would go untested.
    frames.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(rt->offsetMin().x, -10.0f);
    EXPECT_EQ(callbacks, 0);
}

TEST(ResolutionAdapter, MatchesHeightOnWiderScreensAndWidthOnNarrower) {
    FrameStepper frames;
    // The reference ratio is 1920 / 1080 = 1.78. 2340 x 1080 is 2.17, wider, so height is matched
    // (1); 1024 x 768 is 1.33, so width is matched (0); an equal ratio also goes to width.
    struct Case {
        int w, h;
        float match;
    } cases[] = {{2340, 1080, 1.0f}, {1024, 768, 0.0f}, {1920, 1080, 0.0f}};
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        GameObject* go = GameObject::Create("Root");
        go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<UI::CanvasScaler>();
        scaler->referenceResolution = Vector2(1920, 1080);
        // A start value of 0.5 is none of the expected results, so a pass proves the adapter wrote
        // the match.
        scaler->matchWidthOrHeight = 0.5f;
        go->AddComponent<ResolutionAdapter>();
        frames.Step();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
    Screen::Reset();
}

TEST(ResolutionImageAdapter, CoversTheParent) {
    FrameStepper frames;
    // The cover scale is the larger of parent / image per axis. For 3000 x 2000 that is max(1/3,
    // 0.3) = 1/3, used as it is when limit is true but raised to 1 when false. For 500 x 1200 it
    // is max(2, 0.5) = 2.
    struct Case {
        bool limit;
        Vector2 image;
        float scale;
    } cases[] = {
        {false, {3000, 2000}, 1.0f},  // larger both ways: kept
        {false, {500, 400}, 2.0f},    // 1000 x 600 parent: max(2, 1.5)
        {true, {3000, 2000}, 1.0f / 3.0f},
        {true, {500, 1200}, 2.0f},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Back");
        auto* own = parent->AddComponent<RectTransform>();
        own->SetSizeDelta(Vector2(1000, 600));
        GameObject* img = GameObject::Create("Image");
        auto* rt = img->AddComponent<RectTransform>();
        rt->SetParent(own, false);
        auto* raw = img->AddComponent<UI::RawImage>();
        auto* fit = parent->AddComponent<ResolutionImageAdapter>();
        fit->rawimage = raw;
        fit->is_limit_scale = c.limit;
        // Anchors (0,0)-(1,1) on an unparented rect keep its own size.
        own->SetAnchorMin(Vector2(0.5f, 0.5f));
        own->SetAnchorMax(Vector2(0.5f, 0.5f));
        rt->SetSizeDelta(c.image);
        fit->Fit();
        EXPECT_NEAR(rt->localScale().x, c.scale, 1e-4f) << c.limit << " " << c.image.x;
    }
}

} // namespace
