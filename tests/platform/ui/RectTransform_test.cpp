/*
 * Checks how a RectTransform derives its rectangle and local position from anchors, pivot, size
 * delta and anchored position, and keeps them in step when its parent, its anchors or its position
 * change. Most tests hang children under a 400 x 300 parent with its pivot in the middle, change
 * one thing and compare with numbers worked out by hand. Others cover replacing a plain Transform,
 * copying, building from templates and driven properties. RectJournal notes callbacks in one
 * static list, which the tests clear after setting up, so that only the change under test is seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTestSupport.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "platform/ui/RectTransform.h"

using namespace Zemble;
using EngineTests::LogCapture;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

void ExpectNear(const Vector2& a, const Vector2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A new rectangle is 100 x 100 with anchors and pivot in the middle, and some tests rely on those
// defaults. Without a parent it stays at the top level.
RectTransform* MakeRect(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    if (parent) rt->SetParent(parent, false);
    return rt;
}

// A 400 x 300 root rectangle, pivot in the middle: its rect runs from (-200, -150).
RectTransform* MakeParent() {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta({400, 300});
    return parent;
}

// Records the hierarchy and rectangle callbacks of the object it sits on.
class RectJournal : public Behaviour {
    ZEMBLE_COMPONENT(RectJournal, Behaviour)
public:
    static std::vector<std::string>& Lines() {
        // One list serves every instance and outlives the tests, so a test has to clear it before
        // the change it wants to see.
        static std::vector<std::string> lines;
        return lines;
    }

protected:
    void OnRectTransformDimensionsChange() override { Lines().push_back(name() + ".Dimensions"); }
    void OnBeforeTransformParentChanged() override { Lines().push_back(name() + ".BeforeParent"); }
    void OnTransformParentChanged() override { Lines().push_back(name() + ".Parent"); }
    void OnTransformChildrenChanged() override { Lines().push_back(name() + ".Children"); }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(RectJournal)

TEST(RectTransform, RectsUnderA400By300Parent) {
    FrameStepper frames;
    RectTransform* parent = MakeParent();
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        // Expected rectangle in the object's own space, where the pivot is the origin.
        Rect rect;
        // Expected position of the pivot in the parent's space.
        Vector2 local;
    };
    const Case cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {0, 0}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10}, {-180, -120, 360, 240}, {-10, -10}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {50, 40}, {5, 6}, {0, 0, 50, 40}, {-195, -144}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {50, 40}, {-5, -6}, {-50, -40, 50, 40}, {195, 144}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {-20, 30}, {0, -10}, {-190, -30, 380, 30}, {0, 140}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {80, 40}, {0, 0}, {-20, -30, 80, 40}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = MakeRect(c.what, parent);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        ExpectNear(rt->localPosition(), Vector3(c.local.x, c.local.y, 0));
        // Offsets are the corners against the anchors, and setting them gives the same rectangle.
        Vector2 offMin = rt->offsetMin(), offMax = rt->offsetMax();
        // The twin gets its anchors and pivot first, since the offsets depend on both. For "top
        // bar" they are (10, -40) and (-10, -10): the left edge is 10 in from its anchor, the
        // right edge 10 in, the bottom 40 down and the top 10 down. From these the twin must find
        // the size delta (-20, 30) and the anchored position (0, -10) again.
        RectTransform* twin = MakeRect(std::string(c.what) + " twin", parent);
        twin->SetAnchorMin(c.anchorMin);
        twin->SetAnchorMax(c.anchorMax);
        twin->SetPivot(c.pivot);
        twin->SetOffsetMin(offMin);
        twin->SetOffsetMax(offMax);
        ExpectRect(twin->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        ExpectNear(twin->anchoredPosition(), c.anchoredPosition);
    }
}

TEST(RectTransform, CornersLocalAndWorld) {
    FrameStepper frames;
    RectTransform* parent = MakeParent();
    // The parent is both moved and scaled, so the world corners are right only if the two are
    // applied in the proper order.
    parent->SetLocalPosition({1000, 500, 0});
    parent->SetLocalScale({2, 2, 1});
    RectTransform* rt = MakeRect("Child", parent);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({50, 40});
    rt->SetAnchoredPosition({10, 20});
    // The corners run from the bottom-left by way of the top-left and top-right to the
    // bottom-right; the world corners keep that order.
    auto local = rt->GetLocalCorners();
    ExpectNear(local[0], {0, 0, 0});
    ExpectNear(local[1], {0, 40, 0});
    ExpectNear(local[2], {50, 40, 0});
    ExpectNear(local[3], {50, 0, 0});
    auto world = rt->GetWorldCorners();
    // Parent space: (-190, -130) .. (-140, -90); doubled and moved to (1000, 500).
    ExpectNear(world[0], {620, 240, 0});
    ExpectNear(world[1], {620, 320, 0});
    ExpectNear(world[2], {720, 320, 0});
    ExpectNear(world[3], {720, 240, 0});
}

TEST(RectTransform, SizeAndInsetHelpers) {
    FrameStepper frames;
    RectTransform* parent = MakeParent();
    RectTransform* rt = MakeRect("Child", parent);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    // The anchors stay stretched, so the size delta makes up the difference to the parent: 100 -
    // 400 = -300 and 120 - 300 = -180.
    ExpectNear(rt->sizeDelta(), {-300, -180});
    ExpectRect(rt->rect(), -50, -60, 100, 120);

    RectTransform* top = MakeRect("Top", parent);
    // Each call settles one axis and moves that axis's anchors to the named edge: Top sets y to 1
    // and Left sets x to 0, hence the anchors at (0, 1) below.
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 15, 60);
    // In the parent's space the top edge sits 10 below 150, the left edge 15 right of -200.
    EXPECT_NEAR(top->localPosition().y + top->rect().yMax(), 140, 1e-3f);
    EXPECT_NEAR(top->localPosition().x + top->rect().xMin(), -185, 1e-3f);
    ExpectNear(top->anchorMin(), {0, 1});
    ExpectNear(top->anchorMax(), {0, 1});

    RectTransform* bottomRight = MakeRect("BottomRight", parent);
    // With the pivot in a corner the edges must still land right: the bottom at -150 + 5 = -145,
    // the right at 200 - 7 = 193. The checks add the rectangle's edge to the local position, so
    // they do not depend on where the pivot is.
    bottomRight->SetPivot({0, 0});
    bottomRight->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 5, 20);
    bottomRight->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 7, 30);
    EXPECT_NEAR(bottomRight->localPosition().y + bottomRight->rect().yMin(), -145, 1e-3f);
    EXPECT_NEAR(bottomRight->localPosition().x + bottomRight->rect().xMax(), 193, 1e-3f);
}

TEST(RectTransform, ParentResizeMovesChildrenAndReportsChangedRectangles) {
    FrameStepper frames;
    RectTransform* parent = MakeParent();
    RectTransform* stretched = MakeRect("Stretched", parent);
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeDelta({0, 0});
    RectTransform* grandchild = MakeRect("Grandchild", stretched);
    grandchild->SetAnchorMin({1, 1});
    grandchild->SetAnchorMax({1, 1});
    RectTransform* fixed = MakeRect("Fixed", parent);
    fixed->SetAnchorMin({0, 0});
    fixed->SetAnchorMax({0, 0});
    fixed->SetAnchoredPosition({30, 30});
    // The journals are added after the rectangles are arranged, and the list is cleared after
    // that, so it starts empty for the resize.
    for (RectTransform* rt : {parent, stretched, grandchild, fixed}) rt->gameObject()->AddComponent<RectJournal>();
    RectJournal::Lines().clear();

    parent->SetSizeDelta({600, 300});
    // Only rectangles that changed are reported, the parent first. Grandchild and Fixed are moved
    // by the resize but keep their size, so they stay silent.
    EXPECT_EQ(RectJournal::Lines(), (std::vector<std::string>{"Parent.Dimensions", "Stretched.Dimensions"}));
    ExpectRect(stretched->rect(), -300, -150, 600, 300);
    // Anchored positions are kept; the local positions follow the anchors.
    ExpectNear(fixed->anchoredPosition(), {30, 30});
    // The parent's corner is now at (-300, -150), so keeping (30, 30) from it gives (-270, -120).
    ExpectNear(fixed->localPosition(), {-270, -120, 0});
    ExpectNear(grandchild->localPosition(), {300, 150, 0});
}

TEST(RectTransform, AddingOneReplacesTheTransformInPlace) {
    FrameStepper frames;
    GameObject* root = GameObject::Create("Root");
    GameObject* before = GameObject::Create("Before");
    GameObject* go = GameObject::Create("Node");
    GameObject* after = GameObject::Create("After");
    // Node sits between two siblings, so the test can tell whether the new transform takes over
    // index 1 or goes to the end.
    for (GameObject* g : {before, go, after}) g->transform()->SetParent(root->transform(), false);
    GameObject* kidA = GameObject::Create("A");
    GameObject* kidB = GameObject::Create("B");
    kidA->transform()->SetParent(go->transform(), false);
    kidB->transform()->SetParent(go->transform(), false);
    go->transform()->SetLocalPosition({3, 4, 5});
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    go->transform()->SetLocalScale({2, 2, 2});
    // Watches the old transform. It must read as gone after the replacement, so a raw Transform
    // pointer taken earlier must not be used after that either.
    Ref<Transform> oldRef(go->transform());
    // The position depends on Node's rotation and scale as well, so finding it unchanged later
    // shows that these were carried over too.
    Vector3 worldKid = kidB->transform()->position();

    RectTransform* rt = go->AddComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(go->transform(), rt);
    EXPECT_EQ(go->GetComponent<Transform>(), rt);
    EXPECT_EQ(go->GetComponent<RectTransform>(), rt);
    // The new component takes the first place in the list, where the transform was.
    EXPECT_EQ(go->GetAllComponents().front(), rt);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(rt->parent(), root->transform());
    EXPECT_EQ(rt->GetSiblingIndex(), 1);
    ASSERT_EQ(rt->childCount(), 2);
    EXPECT_EQ(rt->GetChild(0), kidA->transform());
    EXPECT_EQ(kidB->transform()->parent(), rt);
    ExpectNear(rt->localPosition(), {3, 4, 5});
    ExpectNear(rt->localScale(), {2, 2, 2});
    ExpectNear(kidB->transform()->position(), worldKid);
    EXPECT_EQ(GameObject::Find("Root/Node/B"), kidB);
    // The anchored position is read off the kept local position.
    ExpectNear(rt->anchoredPosition(), {3, 4});

    LogCapture log;
    // An object has one transform: adding a second RectTransform, or a plain Transform, returns
    // null and leaves the present one in place.
    EXPECT_EQ(go->AddComponent<RectTransform>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "such a component is already added"));
    EXPECT_EQ(go->AddComponent<Transform>(), nullptr);
    EXPECT_EQ(go->transform(), rt);
}

// Rectangles read their parent's last applied rectangle: a transform replaced under stretched
// children, and every later resize, must reach the children's rectangles.
TEST(RectTransform, StretchedChildrenFollowAReplacedParentTransform) {
    FrameStepper frames;
    GameObject* node = GameObject::Create("Node");
    RectTransform* fill = MakeRect("Fill", node->transform());
    RectTransform* inner = MakeRect("Inner", fill);
    // Inner is stretched within Fill, so a change to Node's rectangle has to pass through two
    // levels.
    for (RectTransform* rt : {fill, inner}) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({-10, -10});
    }
    // Under a plain transform the stretch has nothing to stretch over.
    ExpectRect(fill->rect(), 5, 5, -10, -10);

    RectTransform* rt = node->AddComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // Node is now 100 x 100, so Fill is 100 - 10 = 90 and Inner 90 - 10 = 80, both around the
    // middle.
    ExpectRect(fill->rect(), -45, -45, 90, 90);
    ExpectRect(inner->rect(), -40, -40, 80, 80);

    // A later resize must come through as well: 300 - 10 = 290 and 290 - 10 = 280 wide, 190 and
    // 180 high.
    rt->SetSizeDelta({300, 200});
    ExpectRect(fill->rect(), -145, -95, 290, 190);
    ExpectRect(inner->rect(), -140, -90, 280, 180);
    ExpectNear(inner->localPosition(), {0, 0, 0});
}

TEST(RectTransform, InstantiateAndTemplatesCarryTheRectangle) {
    FrameStepper frames;
    RectTransform* parent = MakeParent();
    RectTransform* rt = MakeRect("Panel", parent);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({-20, 50});
    rt->SetAnchoredPosition({0, 8});
    MakeRect("Label", rt)->SetAnchoredPosition({1, 2});

    // With false the copy keeps its values relative to the parent, so under the same parent it
    // lands where the source is: 400 - 20 = 380 wide, and starting at y 0 because the pivot is at
    // the bottom.
    auto* copy = Object::Instantiate(rt, parent, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, rt);
    ExpectRect(copy->rect(), -190, 0, 380, 50);
    ExpectNear(copy->localPosition(), rt->localPosition());
    // Children are copied along with their own rectangle values.
    auto* label = dynamic_cast<RectTransform*>(copy->Find("Label"));
    ASSERT_NE(label, nullptr);
    ExpectNear(label->anchoredPosition(), {1, 2});

    // Bar gives a z of 7 in its transform block and its rectangle in the component's fields. The
    // result needs both: x and y follow from the anchors, 150 being the top of the 300-high
    // window, while z stays 7.
    nlohmann::json doc = {
        {"name", "Window"},
        {"components", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {{"x", 400}, {"y", 300}}}}}}}},
        {"children",
         {{{"name", "Bar"},
           {"transform", {{"localPosition", {0, 0, 7}}}},
           {"components",
            {{{"type", "RectTransform"},
              {"fields",
               {{"anchorMin", {{"x", 0}, {"y", 1}}},
                {"anchorMax", {{"x", 1}, {"y", 1}}},
                {"pivot", {{"x", 0.5}, {"y", 1}}},
                {"sizeDelta", {{"x", 0}, {"y", 30}}},
                {"anchoredPosition", {{"x", 0}, {"y", 0}}}}}}}}}}}};
    std::string error;
    GameObject* window = ObjectTemplate::Build(doc, nullptr, error);
    ASSERT_NE(window, nullptr) << error;
    auto* bar = dynamic_cast<RectTransform*>(window->transform()->Find("Bar"));
    ASSERT_NE(bar, nullptr);
    ExpectRect(bar->rect(), -200, -30, 400, 30);
    ExpectNear(bar->localPosition(), {0, 150, 7});
    // An object built from a template must itself copy in full, so the bar is checked again on the
    // copy.
    auto* made = Object::Instantiate(window);
    auto* madeBar = dynamic_cast<RectTransform*>(made->transform()->Find("Bar"));
    ASSERT_NE(madeBar, nullptr);
    ExpectRect(madeBar->rect(), -200, -30, 400, 30);
}

TEST(RectTransform, ReparentingKeepsAnchoredOrWorldPlacement) {
    FrameStepper frames;
    RectTransform* a = MakeParent();
    RectTransform* b = MakeRect("B");
    b->SetSizeDelta({200, 100});
    // B is off the origin, so that local and world positions differ under it and the two ways of
    // reparenting can be told apart.
    b->SetLocalPosition({50, 0, 0});
    RectTransform* rt = MakeRect("Child", a);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({10, 10});

    // With false the anchored position is kept and the object moves: B's corner is (-100, -50),
    // and (10, 10) from it is (-90, -40).
    rt->SetParent(b, false);
    ExpectNear(rt->anchoredPosition(), {10, 10});
    ExpectNear(rt->localPosition(), {-90, -40, 0});

    Vector3 world = rt->position();
    // With true the world position is kept, 50 - 90 = -40 and -40, and the anchored position is
    // worked out anew against the corner (-200, -150) of the first parent.
    rt->SetParent(a, true);
    ExpectNear(rt->position(), world);
    ExpectNear(rt->anchoredPosition(), {-40 + 200, -40 + 150});
}

// The same local position written again after what it is read against changed: the anchored
// position is read off the new reference, not kept from the first write.
TEST(RectTransform, RewrittenLocalPositionReadsOffTheCurrentReference) {
    // The reference is the pivot's point between the anchors in the parent's space, and the
    // anchored position is the local position minus that point. With anchors at the top-right of
    // 400 x 300 it is (200, 150), so writing (10, 20) must give (-190, -130).
    struct Case {
        const char* name;
        // Changes the child's reference between the two writes; returns the new reference.
        Vector2 (*change)(RectTransform* child, RectTransform* parent, RectTransform* other);
    };
    const Case cases[] = {
        {"parent resized",
         [](RectTransform*, RectTransform* parent, RectTransform*) {
             // The top-right of a 600 x 300 parent is (300, 150).
             parent->SetSizeDelta({600, 300});
             return Vector2(300, 150);
         }},
        {"own anchors moved",
         [](RectTransform* child, RectTransform*, RectTransform*) {
             child->SetAnchorMin({0, 0});
             child->SetAnchorMax({0, 0});
             return Vector2(-200, -150);
         }},
        {"pivot moved",
         [](RectTransform* child, RectTransform*, RectTransform*) {
             // The anchors now span y from 1 to 1.5, that is from 150 to -150 + 1.5 * 300 = 300.
             // With pivot y 1 the reference is the upper end, 300. The pivot can shift the
             // reference only because the anchors are apart; if they met in one point it would
             // change nothing.
             child->SetAnchorMax({1, 1.5f});
             child->SetPivot({0, 1});
             return Vector2(200, 300);
         }},
        // Both parents sit at the origin, so keeping the world placement writes the same
        // local position under a parent with another rectangle.
        {"new parent, world kept",
         [](RectTransform* child, RectTransform*, RectTransform* other) {
             // The new parent is 200 x 100, so its top-right is (100, 50).
             child->SetParent(other, true);
             ExpectNear(child->position(), {10, 20, 0});
             return Vector2(100, 50);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStepper frames;
        RectTransform* parent = MakeParent();
        RectTransform* other = MakeRect("Other");
        other->SetSizeDelta({200, 100});
        RectTransform* child = MakeRect("Child", parent);
        child->SetAnchorMin({1, 1});
        child->SetAnchorMax({1, 1});
        child->SetLocalPosition({10, 20, 0});
        // The first repeat comes with nothing changed, and the anchored position must stay as it
        // was.
        child->SetLocalPosition({10, 20, 0});
        ExpectNear(child->anchoredPosition(), {10 - 200, 20 - 150});

        Vector2 reference = c.change(child, parent, other);
        // The values are those already written before the change. Skipping the write because they
        // look the same would leave an anchored position that belongs to the old reference.
        child->SetLocalPosition({10, 20, 0});
        ExpectNear(child->localPosition(), {10, 20, 0});
        ExpectNear(child->anchoredPosition(), {10 - reference.x, 20 - reference.y});
        // And the rectangle stays where the write put it when it is applied again.
        child->SetSizeDelta(child->sizeDelta());
        ExpectNear(child->localPosition(), {10, 20, 0});
    }
}

// A rectangle under a plain transform that becomes a rectangle reads its anchored position off
// the new parent's rectangle, also when the same local position is written again.
TEST(RectTransform, RewrittenLocalPositionUnderAReplacedParent) {
    FrameStepper frames;
    GameObject* holder = GameObject::Create("Holder");
    RectTransform* child = MakeRect("Child", holder->transform());
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetLocalPosition({10, 20, 0});
    // A plain transform has no rectangle, so the reference is its origin and both positions are
    // equal.
    ExpectNear(child->anchoredPosition(), {10, 20});
    auto* parent = holder->AddComponent<RectTransform>();
    ASSERT_EQ(child->parent(), parent);
    // The holder is now 100 x 100 and its top-right is (50, 50). The local position was kept, so
    // the anchored one becomes (-40, -30).
    ExpectNear(child->anchoredPosition(), {10 - 50, 20 - 50});
    child->SetLocalPosition({10, 20, 0});
    ExpectNear(child->anchoredPosition(), {10 - 50, 20 - 50});
    // The resize moves the reference to (150, 50) and takes the child with it, so the next write
    // really brings it back to (10, 20).
    parent->SetSizeDelta({300, 100});
    child->SetLocalPosition({10, 20, 0});
    ExpectNear(child->anchoredPosition(), {10 - 150, 20 - 50});
}

TEST(RectTransform, HierarchyCallbacksInOrder) {
    FrameStepper frames;
    RectTransform* a = MakeRect("A");
    RectTransform* b = MakeRect("B");
    RectTransform* child = MakeRect("C", a);
    MakeRect("D", a);
    for (RectTransform* rt : {a, b, child}) rt->gameObject()->AddComponent<RectJournal>();
    RectJournal::Lines().clear();
    child->SetParent(b, false);
    // The child hears of the move before and after it, then the old parent, then the new one. D
    // has no journal and adds no line.
    EXPECT_EQ(RectJournal::Lines(),
              (std::vector<std::string>{"C.BeforeParent", "C.Parent", "A.Children", "B.Children"}));
    RectJournal::Lines().clear();
    // E lands behind C, which leaves the reordering something to do. B is told once about the new
    // child and once about the new order; C itself hears nothing, as its parent is the same.
    MakeRect("E", b);
    child->SetAsLastSibling();
    EXPECT_EQ(RectJournal::Lines(), (std::vector<std::string>{"B.Children", "B.Children"}));
}

TEST(RectTransform, DrivenPropertiesAndReapplyNotice) {
    FrameStepper frames;
    RectTransform* rt = MakeRect("Driven");
    GameObject* driver = GameObject::Create("Driver");
    DrivenRectTransformTracker tracker;
    // Two Adds for the same rectangle join their flags: 4096, 8192 and 2 are set together, and the
    // second call does not replace the first.
    tracker.Add(driver, rt, DrivenTransformProperties::SizeDelta);
    tracker.Add(driver, rt, DrivenTransformProperties::AnchoredPositionX);
    EXPECT_EQ(rt->drivenByObject(), driver);
    EXPECT_EQ(static_cast<int>(rt->drivenProperties()), 4096 | 8192 | 2);
    // Clearing must take back both the driver and the flags, or the rectangle would go on looking
    // driven.
    tracker.Clear();
    EXPECT_EQ(rt->drivenByObject(), nullptr);
    EXPECT_EQ(rt->drivenProperties(), DrivenTransformProperties::None);

    std::vector<RectTransform*> seen;
    RectTransform::ReapplyDrivenProperties listener([&](RectTransform* r) { seen.push_back(r); });
    // The event is static and outlives the test, while the listener writes to a local vector, so
    // it has to be removed before the test ends. The second send finds it gone, which leaves a
    // single entry.
    RectTransform::reapplyDrivenProperties += listener;
    RectTransform::SendReapplyDrivenProperties(rt);
    RectTransform::reapplyDrivenProperties -= listener;
    RectTransform::SendReapplyDrivenProperties(rt);
    EXPECT_EQ(seen, std::vector<RectTransform*>{rt});
}
