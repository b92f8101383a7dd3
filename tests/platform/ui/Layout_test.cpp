/*
 * Checks where layout groups, fitters and the rebuilder put rectangles, and how often and in what
 * order they are called. A test builds its own UIScene, hangs rectangles under it with AddRect,
 * sets up the components and, in most cases, calls ui.Update() or steps a frame before it
 * measures. FromTopLeft turns a placement into the top-left, y-down form in which the expected
 * numbers are written. The rebuilder tests plug in groups that note or count their calls; the
 * notes go to one list shared by all tests, so it has to be cleared before the calls that are
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UITestSupport.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

namespace {

// The parent is set with false, so the world placement is not kept, and the size is written after
// that. The anchors stay at their defaults, which meet in one point, so the size delta is the full
// size of the rectangle. Without a parent it goes under the scene's root.
RectTransform* AddRect(UIScene& ui, const std::string& name, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent ? parent : ui.root, false);
    rt->SetSizeDelta(size);
    return rt;
}

// The child's rectangle from its parent's top-left corner, y down.
Rect FromTopLeft(const RectTransform* child) {
    // This rectangle is in the child's own space, around its pivot; adding the local position
    // takes it to the parent's space. For A in the centred row further down, the parent is (-150,
    // -50, 300, 100), the local position (-40, 0) and r (-25, -10, 50, 20), so x = -40 - 25 + 150
    // = 85 and y = 50 - (0 - 10 + 20) = 40. Rotation and scale play no part. The parent must be a
    // RectTransform, as the result of the cast is used directly.
    Rect r = child->rect();
    auto* parent = dynamic_cast<RectTransform*>(child->parent());
    Rect p = parent->rect();
    Vector3 local = child->localPosition();
    return Rect(local.x + r.x - p.x, (p.y + p.height) - (local.y + r.y + r.height), r.width, r.height);
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

} // namespace

// Padding takes 10 + 20 of the 200 width, leaving 170, and 30 + 40 of the 300 height, leaving 230;
// two gaps of 5 leave 220 for three children. Controlled children prefer 50, so 70 is spare and
// expanding adds 70 / 3 to each height. Uncontrolled children keep their 40, so 100 is spare and
// expanding widens the slots by 100 / 3, not the children.
TEST(VerticalLayoutGroup, PaddingSpacingControlAndExpand) {
    struct Case {
        const char* what;
        bool control;
        bool expand;
        float tops[3];
        Rect first;
    };
    const float third = 70.0f / 3.0f;
    const Case cases[] = {
        {"control and expand", true, true, {30, 30 + 50 + third + 5, 30 + 2 * (50 + third + 5)}, Rect(10, 30, 170, 50 + third)},
        {"control without expand", true, false, {30, 85, 140}, Rect(10, 30, 0, 50)},
        {"expand without control", false, true, {30, 30 + 40 + 100.0f / 3 + 5, 30 + 2 * (40 + 100.0f / 3 + 5)}, Rect(10, 30, 100, 40)},
        {"neither", false, false, {30, 75, 120}, Rect(10, 30, 100, 40)},
    };
    for (const Case& c : cases) {
        UIScene ui;
        RectTransform* groupRect = AddRect(ui, "Group", {200, 300});
        auto* group = groupRect->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetPadding(RectOffset(10, 20, 30, 40));
        group->SetSpacing(5);
        group->SetChildControlWidth(c.control);
        group->SetChildControlHeight(c.control);
        group->SetChildForceExpandWidth(c.expand);
        group->SetChildForceExpandHeight(c.expand);
        std::vector<RectTransform*> children;
        for (int i = 0; i < 3; ++i) {
            RectTransform* child = AddRect(ui, "Child" + std::to_string(i), {100, 40}, groupRect);
            // The element gets heights but no width, so a child whose width is controlled and not
            // expanded comes out 0 wide, as the second case expects.
            auto* element = child->gameObject()->AddComponent<LayoutElement>();
            element->SetMinHeight(20);
            element->SetPreferredHeight(50);
            children.push_back(child);
        }
        // Left out: inactive, or ignoring the layout.
        AddRect(ui, "Hidden", {10, 10}, groupRect)->gameObject()->SetActive(false);
        AddRect(ui, "Ignored", {10, 10}, groupRect)->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        ui.Update();
        // The hidden and the ignored child must be missing here; one more entry would add a gap
        // and a slot and shift the tops checked below.
        EXPECT_EQ(group->rectChildren().size(), 3u) << c.what;
        ExpectRect(FromTopLeft(children[0]), c.first, c.what);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(FromTopLeft(children[i]).y, c.tops[i], 0.01f) << c.what << " child " << i;
        // Padding 70 and gaps 10 count either way. Under control the elements' minimum heights are
        // summed, 3 * 20 = 60, for 140 in total; without control the children's own heights stand
        // in for them, 3 * 40 = 120, for 200 in total.
        EXPECT_FLOAT_EQ(group->minHeight(), c.control ? 70 + 60 + 10 : 70 + 120 + 10) << c.what;
    }
}

TEST(HorizontalLayoutGroup, AlignsWhatDoesNotFill) {
    UIScene ui;
    RectTransform* groupRect = AddRect(ui, "Row", {300, 100});
    auto* group = groupRect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    // With control and expansion off, the children keep their sizes and part of the row stays
    // free; the alignment decides on which side that free space goes.
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    group->SetSpacing(10);
    RectTransform* a = AddRect(ui, "A", {50, 20}, groupRect);
    RectTransform* b = AddRect(ui, "B", {70, 40}, groupRect);
    ui.Update();
    // 130 wide in 300: 85 on each side; each child centred in the height.
    ExpectRect(FromTopLeft(a), Rect(85, 40, 50, 20), "A");
    ExpectRect(FromTopLeft(b), Rect(145, 30, 70, 40), "B");
}

// Placing the children again after one was destroyed, with no new input pass between (as a
// script may), leaves the destroyed child out instead of reading it.
TEST(HorizontalLayoutGroup, PlacingAfterAChildIsDestroyedSkipsIt) {
    UIScene ui;
    RectTransform* groupRect = AddRect(ui, "Row", {300, 100});
    auto* group = groupRect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(10);
    RectTransform* a = AddRect(ui, "A", {50, 20}, groupRect);
    RectTransform* b = AddRect(ui, "B", {60, 20}, groupRect);
    RectTransform* c = AddRect(ui, "C", {70, 20}, groupRect);
    ui.Update();
    ASSERT_EQ(group->rectChildren().size(), 3u);
    Object::DestroyImmediate(b->gameObject());
    // Called directly, with the children last gathered by the update above, when B was still
    // alive. C must close the gap: it moves from 50 + 10 + 60 + 10 = 130 to 50 + 10 = 60. The
    // heights are not placed again, so y stays 0 from the update.
    group->SetLayoutHorizontal();
    EXPECT_EQ(group->rectChildren().size(), 2u);
    ExpectRect(FromTopLeft(a), Rect(0, 0, 50, 20), "A");
    ExpectRect(FromTopLeft(c), Rect(60, 0, 70, 20), "C");
}

// One object can carry several LayoutElements, and GetPreferredWidth has to settle on one number.
// Disabled elements and negative values drop out, the highest remaining priority wins, and the
// largest value decides a tie: priority 1 with 20 beats priority 0 with 32, but priority 1 with -1
// leaves the 32. The minimum is then a floor, so preferred 50 with minimum 80 gives 80.
TEST(LayoutUtility, HighestPriorityWinsThenTheLargestAndNegativesAreIgnored) {
    struct Element {
        int priority;
        float preferred;
        float min;
        bool enabled;
    };
    struct Case {
        const char* what;
        std::vector<Element> elements;
        float preferred;
    };
    const Case cases[] = {
        {"higher priority wins", {{0, 32, -1, true}, {1, 20, -1, true}}, 20},
        {"negative has no say", {{0, 32, -1, true}, {1, -1, -1, true}}, 32},
        {"largest among equals", {{1, 40, -1, true}, {1, 60, -1, true}}, 60},
        {"lower priority loses", {{0, 32, -1, true}, {-1, 100, -1, true}}, 32},
        {"disabled has no say", {{0, 32, -1, true}, {5, 100, -1, false}}, 32},
        {"never below the minimum", {{1, 50, 80, true}}, 80},
        {"no elements", {}, 0},
    };
    for (const Case& c : cases) {
        UIScene ui;
        RectTransform* rt = AddRect(ui, "Probe", {10, 10});
        for (const Element& e : c.elements) {
            auto* le = rt->gameObject()->AddComponent<LayoutElement>();
            le->SetLayoutPriority(e.priority);
            le->SetPreferredWidth(e.preferred);
            le->SetMinWidth(e.min);
            le->SetEnabled(e.enabled);
        }
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), c.preferred) << c.what;
        // No case sets a flexible width, so 0 is due with elements and without them.
        EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rt), 0) << c.what;
    }
}

TEST(ContentSizeFitter, SizesATextToItsPreferredSize) {
    UIScene ui;
    auto* text = ui.Add<Text>("Label", {10, 10});
    text->SetFont(Font::builtin());
    text->SetFontSize(20);
    text->SetText("fitted\nto two lines");
    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.Update();
    Vector2 size = text->rectTransform()->rect().size();
    // The label began 10 wide, so a larger width shows that the fitter has written the size.
    EXPECT_GT(size.x, 10);
    EXPECT_FLOAT_EQ(size.x, text->preferredWidth());
    EXPECT_FLOAT_EQ(size.y, text->preferredHeight());
    // The height of the two-line text, kept to compare with the three-line text below.
    float oneLine = size.y;

    // A longer text grows it at the next update.
    text->SetText("fitted\nto\nthree lines and more");
    ui.Update();
    EXPECT_GT(text->rectTransform()->rect().height, oneLine);
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, text->preferredWidth());
}

// The picture starts at 100 x 50 and the ratio is width over height: with 4, width 100 gives
// height 25, and height 50 gives width 200. The parent modes work from the 400 x 300 root with
// ratio 2. Fitting takes the full width, 400 x 200, since the full height would need 600;
// enveloping takes the full height, 600 x 300, since 400 x 200 would leave part of the parent
// uncovered.
TEST(AspectRatioFitter, EachModeKeepsTheRatio) {
    struct Case {
        AspectRatioFitter::AspectMode mode;
        float ratio;
        Vector2 size;
    };
    using Mode = AspectRatioFitter::AspectMode;
    const Case cases[] = {
        {Mode::None, 4, {100, 50}},          {Mode::WidthControlsHeight, 4, {100, 25}}, {Mode::HeightControlsWidth, 4, {200, 50}},
        {Mode::FitInParent, 2, {400, 200}}, {Mode::EnvelopeParent, 2, {600, 300}},
    };
    for (const Case& c : cases) {
        UIScene ui;
        RectTransform* rt = AddRect(ui, "Picture", {100, 50});
        auto* fitter = rt->gameObject()->AddComponent<AspectRatioFitter>();
        fitter->SetAspectRatio(c.ratio);
        fitter->SetAspectMode(c.mode);
        // Read with no update in between: the setters alone must have brought the size up to date.
        EXPECT_EQ(rt->rect().size(), c.size) << static_cast<int>(c.mode);
        if (c.mode == Mode::FitInParent) { EXPECT_EQ(rt->rect().center(), Vector2(0, 0)) << "centred in the parent"; }
    }
}

namespace {

// The list is built on first use and lives until the program ends, so notes from earlier layouts
// stay in it until someone clears it.
std::vector<std::string>& Order() {
    static std::vector<std::string> lines;
    return lines;
}

// A vertical group that notes each of its layout calls.
class NotingGroup : public VerticalLayoutGroup {
    ZEMBLE_COMPONENT(NotingGroup, VerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override {
        // The note goes in before the base call, so the list is in the order in which the calls
        // begin.
        Order().push_back(name() + " inputH");
        VerticalLayoutGroup::CalculateLayoutInputHorizontal();
    }
    void CalculateLayoutInputVertical() override {
        Order().push_back(name() + " inputV");
        VerticalLayoutGroup::CalculateLayoutInputVertical();
    }
    void SetLayoutHorizontal() override {
        Order().push_back(name() + " setH");
        VerticalLayoutGroup::SetLayoutHorizontal();
    }
    void SetLayoutVertical() override {
        Order().push_back(name() + " setV");
        VerticalLayoutGroup::SetLayoutVertical();
    }
};

// A self-sizing controller that notes its calls.
class NotingFitter : public EventSystems::UIBehaviour, public ILayoutSelfController {
    ZEMBLE_COMPONENT(NotingFitter, EventSystems::UIBehaviour)
public:
    // Neither call touches the size, so the fitter shows its place in the order without changing
    // the layout.
    void SetLayoutHorizontal() override { Order().push_back(name() + " fitH"); }
    void SetLayoutVertical() override { Order().push_back(name() + " fitV"); }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(NotingGroup)
ZEMBLE_REGISTER_COMPONENT(NotingFitter)

TEST(LayoutRebuilder, InputsChildrenFirstControllersParentsFirstSelfBeforeGroup) {
    UIScene ui;
    RectTransform* outer = AddRect(ui, "Outer", {200, 200});
    outer->gameObject()->AddComponent<NotingGroup>();
    RectTransform* inner = AddRect(ui, "Inner", {100, 100}, outer);
    // The group first on the object: the fitter still runs before it.
    inner->gameObject()->AddComponent<NotingGroup>();
    inner->gameObject()->AddComponent<NotingFitter>();
    AddRect(ui, "Leaf", {10, 10}, inner)->gameObject()->AddComponent<LayoutElement>();
    ui.Update();
    // Drops the notes of the first layout, leaving the marked rebuild alone in the list.
    Order().clear();

    // A mark deep down rebuilds from the topmost group.
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(inner->GetChild(0)));
    ui.Update();
    // Ten notes mean that one mark gave one rebuild. The horizontal axis is finished before the
    // vertical inputs start, so heights can depend on final widths. Inputs run from Inner to Outer
    // because a parent sums up its children; placement runs from Outer to Inner because a child
    // lays out within the size its parent gave it.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Inner inputH", "Outer inputH", "Outer setH", "Inner fitH", "Inner setH", "Inner inputV",
                                                 "Outer inputV", "Outer setV", "Inner fitV", "Inner setV"}));
}

namespace {

// Counts rebuilds by SetLayoutVertical, which comes once for a group in a rebuild and last, as the
// order test above shows.
class CountingGroup : public VerticalLayoutGroup {
    ZEMBLE_COMPONENT(CountingGroup, VerticalLayoutGroup)
public:
    int placements = 0;
    void SetLayoutVertical() override {
        ++placements;
        VerticalLayoutGroup::SetLayoutVertical();
    }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(CountingGroup)

TEST(LayoutRebuilder, ASizeChangeRebuildsOnceAtTheNextUpdate) {
    UIScene ui;
    RectTransform* rt = AddRect(ui, "Group", {100, 100});
    auto* group = rt->gameObject()->AddComponent<CountingGroup>();
    RectTransform* child = AddRect(ui, "Child", {10, 10}, rt);
    ui.frames.Step();
    // The first frame may take more than one rebuild, so the later checks compare with this count
    // and not with a fixed number.
    int before = group->placements;
    EXPECT_GE(before, 1);
    ui.frames.Step();
    EXPECT_EQ(group->placements, before) << "nothing changed";

    // Two resizes and a new element fall in the same frame and must fold into a single rebuild:
    // the count goes up by 1, not by 3.
    rt->SetSizeDelta({100, 150});
    rt->SetSizeDelta({100, 200});
    child->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    EXPECT_EQ(group->placements, before) << "waits for the canvas update";
    ui.frames.Step();
    EXPECT_EQ(group->placements, before + 1);
    // The preferred 30 plus the spare 170 fill the 200; a child that was not expanded would be 30
    // high.
    EXPECT_FLOAT_EQ(child->rect().height, 200) << "expanded to the new height";

    // Rebuilds before it returns, without waiting for a step, so the count is already one higher
    // on the next line.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_EQ(group->placements, before + 2);
}
