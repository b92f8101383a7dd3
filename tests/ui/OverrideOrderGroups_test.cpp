// Sorting-order override groups on real canvases: hierarchy order inside the root canvas's
// band, shared orders of like-named members, sweeps of five canvases per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Scheduler.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUIServices.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/UIOverrideOrder.h"

using namespace Zemble;

namespace {

// A member without a canvas of its own, taking `extra` extra orders (as an effect with several
// renderer orders does); records the order it was given.
class FakeMember : public IOverrideOrder {
public:
    FakeMember(GameObject* go, int extra) : target(go), extra(extra) {}
    GameObject* GetTarget() override { return target.get(); }
    void SetOverrideOrder(int order, int, int maxOrder, int& used) override {
        given = std::min(order, maxOrder);
        used = extra;
        ++calls;
    }
    Ref<GameObject> target;
    int extra = 0;
    int given = -1;
    int calls = 0;
};

class OverrideOrderGroups : public ::testing::Test {
protected:
    OverrideOrderGroupMgr& mgr = OverrideOrderGroupMgr::Instance();
    FrameStepper frames;

    void TearDown() override {
        mgr.OnGameStop();
        mgr.SetGroupCanvasOrderInterval(60);
        GameUIServices::Reset();
    }

    static GameObject* Node(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static Canvas* RootCanvas(int order) {
        GameObject* go = Node("Panel", nullptr);
        Canvas* c = go->AddComponent<Canvas>();
        go->AddComponent<UI::CanvasScaler>();
        c->SetSortingOrder(order);
        return c;
    }
    static UIOverrideOrder* Nested(const std::string& name, GameObject* parent) {
        GameObject* go = Node(name, parent);
        go->AddComponent<Canvas>();
        return go->AddComponent<UIOverrideOrder>();
    }
    static int OrderOf(UIOverrideOrder* o) { return o->gameObject()->GetComponent<Canvas>()->sortingOrder(); }
    // Runs passes until the sweep in progress (and a fresh one) has visited every group.
    void Settle() {
        for (int i = 0; i < 8; ++i) mgr.Update();
    }
};

TEST_F(OverrideOrderGroups, NestedCanvasesTakeTwoOrdersEachInHierarchyOrderWithinTheBand) {
    Canvas* root = RootCanvas(100);
    GameObject* a = Node("A", root->gameObject());
    UIOverrideOrder* first = Nested("First", a);
    UIOverrideOrder* third = Nested("Third", root->gameObject());
    UIOverrideOrder* second = Nested("Second", a);
    frames.Step();  // Start joins the groups
    EXPECT_EQ(first->groupCanvas(), root);
    EXPECT_EQ(mgr.GroupCount(), 1u);
    Settle();
    EXPECT_TRUE(root->overrideSorting());
    EXPECT_EQ(OrderOf(first), 101);
    EXPECT_EQ(OrderOf(second), 103);
    EXPECT_EQ(OrderOf(third), 105);

    // 40 members need 80 orders: the band stops them at 159.
    std::vector<UIOverrideOrder*> many;
    for (int i = 0; i < 40; ++i) many.push_back(Nested("N" + std::to_string(i), root->gameObject()));
    frames.Step();
    Settle();
    for (UIOverrideOrder* o : many) EXPECT_LE(OrderOf(o), 159);
    EXPECT_EQ(OrderOf(many.back()), 159);
}

TEST_F(OverrideOrderGroups, LikeNamedMembersUnderOneCanvasShareAnOrder) {
    Canvas* root = RootCanvas(100);
    UIOverrideOrder* nested = Nested("Nested", root->gameObject());
    FakeMember fx1(Node("fx", nested->gameObject()), 0);
    FakeMember fx2(Node("fx", nested->gameObject()), 0);
    FakeMember after(Node("other", nested->gameObject()), 0);
    frames.Step();
    mgr.AddToGroup(&fx1);
    mgr.AddToGroup(&fx2);
    mgr.AddToGroup(&after);
    Settle();
    EXPECT_EQ(OrderOf(nested), 101);
    EXPECT_EQ(fx1.given, 103);
    EXPECT_EQ(fx2.given, 103);
    EXPECT_EQ(after.given, 104);

    // The names come from the installed name service.
    GameUIServices::Get().objectNameQuery = [](Object* o) { return o->name() == "other" ? std::string("fx") : o->name(); };
    mgr.SetGroupCanvasDirty(root);
    Settle();
    EXPECT_EQ(after.given, 103);
    mgr.RemoveFromGroup(root, &fx1);
    mgr.RemoveFromGroup(root, &fx2);
    mgr.RemoveFromGroup(root, &after);
}

TEST_F(OverrideOrderGroups, MembersAreOrderedByHierarchyWhateverOrderTheyJoinIn) {
    Canvas* root = RootCanvas(100);
    GameObject* a = Node("a", root->gameObject());
    GameObject* b = Node("b", root->gameObject());
    GameObject* a1 = Node("a1", a);
    GameObject* a1x = Node("a1x", a1);
    UIOverrideOrder* inner = Nested("inner", b);
    FakeMember deep(a1x, 0);
    FakeMember first(a, 0);
    FakeMember underInner(Node("fx", inner->gameObject()), 0);
    FakeMember besideInner(Node("fx", b), 0);  // like-named, but under the root canvas
    FakeMember twin(a, 0);                     // joins after first on the same object: not ordered
    frames.Step();
    for (IOverrideOrder* m : std::vector<IOverrideOrder*>{&underInner, &deep, &besideInner, &first, &twin}) mgr.AddToGroup(m);
    Settle();
    // Depth first: a, a1x, b's canvas, what is under it, then b's other child.
    EXPECT_EQ(first.given, 101);
    EXPECT_EQ(deep.given, 102);
    EXPECT_EQ(OrderOf(inner), 103);
    EXPECT_EQ(underInner.given, 105);
    EXPECT_EQ(besideInner.given, 106);
    EXPECT_EQ(twin.calls, 0);
    for (IOverrideOrder* m : std::vector<IOverrideOrder*>{&underInner, &deep, &besideInner, &twin, &first})
        mgr.RemoveFromGroup(root, m);
}

TEST_F(OverrideOrderGroups, AScriptChangeOfTheRootOrderReordersWithinASweep) {
    Canvas* root = RootCanvas(100);
    UIOverrideOrder* member = Nested("M", root->gameObject());
    frames.Step();
    Settle();
    EXPECT_EQ(OrderOf(member), 101);
    root->SetSortingOrder(300);
    mgr.Update();  // the order change is seen on the next pass
    mgr.Update();
    EXPECT_EQ(OrderOf(member), 301);
}

TEST_F(OverrideOrderGroups, IntervalBelowOneIsIgnored) {
    mgr.SetGroupCanvasOrderInterval(0);
    EXPECT_EQ(mgr.GroupCanvasOrderInterval(), 60);
    mgr.SetGroupCanvasOrderInterval(-3);
    EXPECT_EQ(mgr.GroupCanvasOrderInterval(), 60);
    mgr.SetGroupCanvasOrderInterval(10);
    EXPECT_EQ(mgr.GroupCanvasOrderInterval(), 10);
}

TEST_F(OverrideOrderGroups, TwelveGroupsTakeThreeFramesAndLateGroupsWaitForTheNextSweep) {
    std::vector<UIOverrideOrder*> members;
    for (int i = 0; i < 12; ++i) members.push_back(Nested("M", RootCanvas(i * 100)->gameObject()));
    frames.Step();
    ASSERT_EQ(mgr.GroupCount(), 12u);
    auto done = [&] {
        int n = 0;
        for (std::size_t i = 0; i < members.size(); ++i) n += OrderOf(members[i]) == static_cast<int>(i) * 100 + 1;
        return n;
    };
    mgr.Update();
    EXPECT_EQ(done(), 5);
    UIOverrideOrder* late = Nested("Late", RootCanvas(5000)->gameObject());
    frames.Step();
    mgr.Update();
    EXPECT_EQ(done(), 10);
    mgr.Update();
    EXPECT_EQ(done(), 12);
    EXPECT_FALSE(mgr.SweepUnderWay());
    EXPECT_NE(OrderOf(late), 5001);
    mgr.Update();  // the new sweep reaches the thirteenth canvas on its third frame
    mgr.Update();
    EXPECT_NE(OrderOf(late), 5001);
    mgr.Update();
    EXPECT_EQ(OrderOf(late), 5001);
}

TEST_F(OverrideOrderGroups, TheLastMemberLeavingDropsTheGroup) {
    Canvas* root = RootCanvas(10);
    FakeMember m(Node("m", root->gameObject()), 0);
    EXPECT_EQ(mgr.AddToGroup(&m), root);
    EXPECT_EQ(mgr.AddToGroup(&m), root);  // no duplicate
    EXPECT_EQ(mgr.FindGroup(root)->members.size(), 1u);
    mgr.RemoveFromGroup(root, &m);
    EXPECT_EQ(mgr.FindGroup(root), nullptr);
    mgr.SetGroupCanvasDirty(root);
    Settle();
    EXPECT_EQ(m.calls, 0);
    mgr.RemoveFromGroup(nullptr, &m);
    mgr.RemoveFromGroup(root, nullptr);

    // No canvas scaler above: no group.
    FakeMember lone(Node("lone", nullptr), 0);
    EXPECT_EQ(mgr.AddToGroup(&lone), nullptr);
}

TEST_F(OverrideOrderGroups, StartedManagerRunsAsAFrameListenerUntilStopped) {
    Canvas* root = RootCanvas(100);
    UIOverrideOrder* member = Nested("M", root->gameObject());
    mgr.OnGameStartup();
    EXPECT_TRUE(mgr.IsRunning());
    frames.Step(3);
    EXPECT_EQ(OrderOf(member), 101);
    mgr.OnGameStop();
    EXPECT_FALSE(mgr.IsRunning());
    EXPECT_EQ(mgr.GroupCount(), 0u);
}

TEST_F(OverrideOrderGroups, DestroyedMemberLeavesItsGroup) {
    Canvas* root = RootCanvas(100);
    UIOverrideOrder* member = Nested("M", root->gameObject());
    frames.Step();
    EXPECT_EQ(mgr.GroupCount(), 1u);
    Object::Destroy(member->gameObject());
    frames.Step();
    EXPECT_EQ(mgr.GroupCount(), 0u);
}

} // namespace

// Members that die without leaving (they joined from a script while asleep, say) are dropped
// by the next pass, never called again; the members after them move up, and a group left
// empty ends.
TEST_F(OverrideOrderGroups, MembersDestroyedWithoutLeavingAreDroppedAndTheRestMoveUp) {
    Canvas* root = RootCanvas(100);
    GameObject* sleeper = Node("Asleep", root->gameObject());
    sleeper->SetActive(false);
    UIOverrideOrder* doomed = Nested("Doomed", sleeper);
    UIOverrideOrder* kept = Nested("Kept", root->gameObject());
    mgr.AddToGroup(doomed);
    mgr.AddToGroup(kept);
    Settle();
    EXPECT_EQ(OrderOf(kept), 103) << "after the doomed member's two orders";
    Object::DestroyImmediate(sleeper);
    Settle();
    EXPECT_EQ(OrderOf(kept), 101);
    ASSERT_NE(mgr.FindGroup(root), nullptr);
    EXPECT_EQ(mgr.FindGroup(root)->members.size(), 1u);
    Ref<GameObject> last(kept->gameObject());
    Object::DestroyImmediate(last.get());
    Settle();
    EXPECT_EQ(mgr.FindGroup(root), nullptr);
    EXPECT_EQ(mgr.GroupCount(), 0u);
}
