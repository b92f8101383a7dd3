/*
 * Lays out children of fixed preferred sizes in a flow group and on a circle, and compares their
 * places with numbers worked out by hand. FlowScene builds the group and its children, Rebuild
 * runs a whole layout pass at once without stepping frames, and At turns a child's transform into
 * distances from the group's top left corner. Fields such as spacing are set between building the
 * scene and calling Rebuild, which picks them up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ui/views/FlowLayoutGroup.h"
#include "framework/ui/views/RadialLayoutGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using Takrel::FlowLayoutGroup;

namespace {

// Left and top are measured from the group's top left corner, with top growing downwards, so rows
// read as they appear on screen.
struct Box {
    float left;
    float top;
    float width;
};

// A flow group of `width` x 200 with children of the given preferred sizes.
struct FlowScene {
    UITests::UIScene ui{800, 600};
    FlowLayoutGroup* flow = nullptr;
    std::vector<RectTransform*> children;

    // Children get their sizes as preferred sizes, which the group reads when it lays them out;
    // the 10 x 10 rectangle is only a start. The entry at i in children belongs to the entry at i
    // in sizes.
    FlowScene(float width, const std::vector<Vector2>& sizes) {
        flow = ui.Add<FlowLayoutGroup>("Flow", {width, 200});
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            auto* element = ui.Add<UI::LayoutElement>("Child " + std::to_string(i), {10, 10}, {0, 0}, flow->transform());
            element->SetPreferredWidth(sizes[i].x);
            element->SetPreferredHeight(sizes[i].y);
            children.push_back(element->GetComponent<RectTransform>());
        }
    }
    void Rebuild() { UI::LayoutRebuilder::ForceRebuildLayoutImmediate(flow->GetComponent<RectTransform>()); }
    // A child's left edge and its distance below the group's top edge, and its width.
    Box At(int i) const {
        RectTransform* c = children[static_cast<std::size_t>(i)];
        Rect r = c->rect();
        Rect g = flow->GetComponent<RectTransform>()->rect();
        Vector3 p = c->localPosition();
        // The local position is the child's pivot seen from the group's pivot, so adding the
        // rectangle's own offset gives an edge. With centred pivots, a 40-wide child at x = -30 in
        // a 100-wide group has its left edge at -30 - 20 + 50 = 0. The y axis points up, so the
        // child's top is taken from the group's top.
        return {p.x + r.x - g.x, (g.y + g.height) - (p.y + r.y + r.height), r.width};
    }
};

void ExpectBox(const Box& actual, const Box& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-3f) << what << " left";
    EXPECT_NEAR(actual.top, expected.top, 1e-3f) << what << " top";
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what << " width";
}

// A script that destroys a child and then has the group place its children, before a new
// layout pass collected them again, has the others placed as if the child had gone.
TEST(FlowLayoutGroup, PlacingAfterAChildIsDestroyedSkipsIt) {
    FlowScene scene(100, {{40, 10}, {40, 10}, {40, 10}});
    scene.Rebuild();
    ASSERT_EQ(scene.flow->rectChildren().size(), 3u);
    Object::DestroyImmediate(scene.children[0]->gameObject());
    // The scene's own list still holds the destroyed child's pointer; once it is erased, At(0)
    // means the first survivor.
    scene.children.erase(scene.children.begin());
    scene.flow->SetLayoutHorizontal();
    scene.flow->SetLayoutVertical();
    EXPECT_EQ(scene.flow->rectChildren().size(), 2u);
    ExpectBox(scene.At(0), {0, 0, 40}, "first left");
    ExpectBox(scene.At(1), {40, 0, 40}, "second left");
}

TEST(FlowLayoutGroup, RowsWrapLikeWords) {
    struct Case {
        std::string name;
        float width;
        std::vector<Vector2> sizes;
        TextAnchor alignment;
        std::vector<float> rowPadding;
        std::vector<Box> expected;
    };
    // With a spacing of 10 x 5 in a 200-high group, 40 + 10 + 40 = 90 fits in 100 and a third
    // child does not. The next row starts below the tallest child, at 30 + 5 = 35. From the
    // bottom, the last two children share the row at 200 - 20 = 180 and the first goes above it,
    // at 180 - 5 - 20 = 155. Row padding shifts its row without moving the wrap: the padded row
    // ends at 20 + 90 = 110.
    const std::vector<Case> cases = {
        {"two fit, the third wraps", 100, {{40, 20}, {40, 30}, {40, 20}}, TextAnchor::UpperLeft, {}, {{0, 0, 40}, {50, 0, 40}, {0, 35, 40}}},
        {"a wide child shrinks and sits alone", 100, {{40, 20}, {150, 20}, {40, 20}}, TextAnchor::UpperLeft, {},
         {{0, 0, 40}, {0, 25, 100}, {0, 50, 40}}},
        {"lower left stacks rows from the bottom", 100, {{40, 20}, {40, 20}, {40, 20}}, TextAnchor::LowerLeft, {},
         {{0, 155, 40}, {0, 180, 40}, {50, 180, 40}}},
        {"row padding indents the first row only", 100, {{40, 20}, {40, 20}, {40, 20}}, TextAnchor::UpperLeft, {20},
         {{20, 0, 40}, {70, 0, 40}, {0, 25, 40}}},
    };
    for (const Case& c : cases) {
        FlowScene s(c.width, c.sizes);
        s.flow->spacing = {10, 5};
        s.flow->SetChildAlignment(c.alignment);
        s.flow->rowPadding = c.rowPadding;
        s.Rebuild();
        for (std::size_t i = 0; i < c.expected.size(); ++i) ExpectBox(s.At(static_cast<int>(i)), c.expected[i], c.name + " #" + std::to_string(i));
    }
}

TEST(FlowLayoutGroup, FitterWrapsAtTheWorkingWidth) {
    FlowScene s(50, {{80, 20}, {80, 20}, {80, 20}});
    auto* fitter = s.flow->gameObject()->AddComponent<UI::ContentSizeFitter>();
    fitter->SetHorizontalFit(UI::ContentSizeFitter::FitMode::MinSize);
    // A fitter sets the group's width from its rows, so that width cannot also decide where they
    // wrap; this one does. Inside the padding 190 is left, which takes two children of 80 + 10 but
    // not three.
    s.flow->workingRowWidth = 200;
    s.flow->spacing = {10, 0};
    s.flow->padding_ = RectOffset{5, 5, 0, 0};
    s.flow->minRowWidth = 100;
    s.Rebuild();
    EXPECT_FLOAT_EQ(s.flow->maxRowWidth, 180) << "two per row at 200, trailing spacing included";
    EXPECT_FLOAT_EQ(s.flow->minWidth(), 180);
    // The minimum width is the larger of the widest row and minRowWidth: 180 against 100 before,
    // 250 against 180 now.
    s.flow->minRowWidth = 250;
    s.Rebuild();
    EXPECT_FLOAT_EQ(s.flow->minWidth(), 250);
    EXPECT_FLOAT_EQ(s.flow->GetComponent<RectTransform>()->rect().width, 250) << "the fitter takes the minimum";
}

// The group remembers the fitter it found; once the fitter is destroyed the rows wrap at the
// group's own width again instead of asking the freed fitter.
TEST(FlowLayoutGroup, AFitterDestroyedAfterALayoutIsForgotten) {
    FlowScene s(100, {{40, 10}, {40, 10}, {40, 10}});
    auto* fitter = s.flow->gameObject()->AddComponent<UI::ContentSizeFitter>();
    fitter->SetHorizontalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
    s.flow->workingRowWidth = 200;
    s.Rebuild();
    EXPECT_FLOAT_EQ(s.flow->maxRowWidth, 120) << "all three in one row at the working width";
    Object::DestroyImmediate(fitter);
    // Gives the group a known width again after the fitter has driven it. At 100 two children of
    // 40 fit, so the third drops below the 10-high first row.
    s.flow->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    s.Rebuild();
    EXPECT_FLOAT_EQ(s.flow->maxRowWidth, 80) << "two in a row at the group's own width";
    ExpectBox(s.At(2), {0, 10, 40}, "third child, second row");
}

TEST(FlowLayoutGroup, LastRowWidthPlacingAgainstMeasuring) {
    FlowScene s(100, {{30, 20}});
    s.flow->spacing = {10, 0};
    s.Rebuild();
    EXPECT_FLOAT_EQ(s.flow->LastRowWidth(), 20) << "placing takes one spacing off";
    // A rebuild ends with placing, which leaves 30 - 10 = 20. Measuring alone stores the row's 30
    // again, so the result depends on which pass ran last.
    s.flow->UpdateLayoutHorizontal();
    EXPECT_FLOAT_EQ(s.flow->LastRowWidth(), 30);
}

TEST(RadialLayoutGroup, ChildrenOnTheCircle) {
    UITests::UIScene ui(800, 600);
    auto* radial = ui.Add<Takrel::RadialLayoutGroup>("Radial", {100, 100});
    radial->distance = 100;
    radial->minAngle = 0;
    radial->maxAngle = 360;
    radial->startAngle = 90;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 4; ++i) {
        auto* kid = GameObject::Create("k")->AddComponent<RectTransform>();
        kid->SetParent(radial->transform(), false);
        // Starts the children off the circle, so one that the layout failed to place would show at
        // once.
        kid->SetAnchoredPosition({7, 7});
        kids.push_back(kid);
    }
    UI::LayoutRebuilder::ForceRebuildLayoutImmediate(radial->GetComponent<RectTransform>());
    // The full turn is shared by four children, 360 / 4 = 90 degrees apart, going counterclockwise
    // from the start angle of 90: top, left, bottom, right.
    const Vector2 expected[] = {{0, 100}, {-100, 0}, {0, -100}, {100, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(kids[i]->localPosition().x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(kids[i]->localPosition().y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(kids[i]->pivot(), Vector2(0.5f, 0.5f));
    }
}

} // namespace
