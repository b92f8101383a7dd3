/*
 * Tests helpers that add, find, place and search objects of a scene, using real objects built in
 * small trees. The tests mostly compare returned pointers with those kept from the setup, which
 * proves which object was found and not just that one was. Component helpers accept a GameObject
 * or one of its components, and some also take the type as a template argument or a runtime value;
 * these forms must agree. In the name and path searches the order in which children are made is
 * part of the input, because some names occur twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/ComponentExtensions.h"
#include "framework/core/GameObjectExtensions.h"
#include "framework/core/TransformExtensions.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"

using namespace Takrel;
using Zemble::GameObject;
using Zemble::Transform;

namespace {

class Marker : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Marker, Zemble::ScriptBehaviour)
public:
    int value = 0;
};
// A second type beside Marker, so that a lookup which matched any ScriptBehaviour would be caught.
class OtherMarker : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(OtherMarker, Zemble::ScriptBehaviour)
};

} // namespace

// Names from the unnamed namespace stay visible in the rest of the file, so the registration can
// stand outside it.
ZEMBLE_REGISTER_COMPONENT(Marker, ZEMBLE_FIELD(value))
ZEMBLE_REGISTER_COMPONENT(OtherMarker)

namespace {

class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    // Without a parent the new object becomes a root. Siblings keep the order of the calls, which
    // the searches below depend on. No test deletes the returned pointer.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Lives as long as the fixture and so spans the whole test body, even though no test here
    // steps a frame.
    Zemble::FrameStepper frames;
};

TEST_F(SceneObjectExtensionsTest, GetOrAddAndHasComponent) {
    GameObject* go = Make("A");
    EXPECT_FALSE(GameObjectExtensions::HasComponent<Marker>(go));
    EXPECT_FALSE(GameObjectExtensions::HasComponent(go, Marker::StaticType()));
    Marker* added = GameObjectExtensions::GetOrAddComponent<Marker>(go);
    ASSERT_NE(added, nullptr);
    // The second call and the one with a runtime type must both return the component already
    // there; the size of 1 below rules out a hidden duplicate.
    EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Marker>(go), added);
    EXPECT_EQ(GameObjectExtensions::GetOrAddComponent(go, Marker::StaticType()), added);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_TRUE(GameObjectExtensions::HasComponent<Marker>(go));

    // From a component: the component's own object.
    EXPECT_TRUE(ComponentExtensions::HasComponent<Marker>(go->transform()));
    EXPECT_FALSE(ComponentExtensions::HasComponent(added, OtherMarker::StaticType()));
    // The overload with a runtime type returns a base pointer. The cast is unchecked and holds
    // only because the same type is passed in the call.
    auto* other = static_cast<OtherMarker*>(ComponentExtensions::GetOrAddComponent(added, OtherMarker::StaticType()));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<OtherMarker>(added), other);
    // The plain form leaves the flags of the new component untouched, unlike the DontSave form in
    // the next test.
    EXPECT_EQ(other->hideFlags(), Zemble::HideFlags::None);

    // A null object gives null or false without a crash, and nothing is added.
    EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Marker>(nullptr), nullptr);
    EXPECT_FALSE(ComponentExtensions::HasComponent<Marker>(nullptr));
}

TEST_F(SceneObjectExtensionsTest, GetOrAddComponentDontSaveMarksOnlyWhatItAdds) {
    GameObject* a = Make("A");
    auto* added = ComponentExtensions::GetOrAddComponentDontSave<Marker>(a->transform());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->hideFlags(), 52);

    GameObject* b = Make("B");
    Marker* existing = b->AddComponent<Marker>();
    existing->SetHideFlags(Zemble::HideFlags::HideInHierarchy);
    // Finding an existing component must not change it: the flags set above survive, while the
    // component added to A received its own.
    EXPECT_EQ(ComponentExtensions::GetOrAddComponentDontSave<Marker>(b->transform()), existing);
    EXPECT_EQ(existing->hideFlags(), Zemble::HideFlags::HideInHierarchy);
}

TEST_F(SceneObjectExtensionsTest, GetComponentInParentHardWalksUpThroughInactiveObjects) {
    GameObject* root = Make("Root");
    GameObject* middle = Make("Middle", root);
    GameObject* leaf = Make("Leaf", middle);
    Marker* rootMarker = root->AddComponent<Marker>();
    // Middle has no Marker yet, so the search passes over it and reaches Root.
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentHard<Marker>(leaf), rootMarker);
    // Switching Middle off also makes Leaf inactive in the hierarchy, yet the search from Leaf
    // must still stop at Middle's component, the nearest one.
    middle->SetActive(false);
    Marker* middleMarker = middle->AddComponent<Marker>();
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentHard<Marker>(leaf), middleMarker);
    EXPECT_EQ(ComponentExtensions::GetComponentInParentHard<Marker>(leaf->transform()), middleMarker);
    EXPECT_EQ(ComponentExtensions::GetComponentInParentHard(leaf->transform(), Marker::StaticType()), middleMarker);
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentHard(leaf, OtherMarker::StaticType()), nullptr);
    // The search starts on the object itself, so a component on Leaf hides those on Middle and
    // Root.
    Marker* leafMarker = leaf->AddComponent<Marker>();
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentHard<Marker>(leaf), leafMarker);
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentHard<OtherMarker>(leaf), nullptr);

    // The asserts below are expected, so they are counted through a listener and kept off the
    // console.
    Zemble::Debug::SetConsoleEnabled(false);
    int asserts = 0;
    int handle = Zemble::Debug::AddListener([&](Zemble::LogType type, const std::string&, const std::string&) {
        if (type == Zemble::LogType::Assert) ++asserts;
    });
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentHard<Marker>(nullptr), nullptr);
    EXPECT_EQ(ComponentExtensions::GetComponentInParentHard<Marker>(nullptr), nullptr);
    EXPECT_EQ(ComponentExtensions::GetComponentInParentHard(nullptr, Marker::StaticType()), nullptr);
    // The listener writes to a local variable by reference and must be gone before this function
    // returns.
    Zemble::Debug::RemoveListener(handle);
    Zemble::Debug::SetConsoleEnabled(true);
    // One assert for each of the three null calls: a null start is reported as misuse, while a
    // search that finds nothing stays silent.
    EXPECT_EQ(asserts, 3);
}

TEST_F(SceneObjectExtensionsTest, SetLayerRecursivelyReachesEveryDescendant) {
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root);
    GameObject* a1 = Make("A1", a);
    GameObject* b = Make("B", root);
    // An inactive child must receive the layer as well.
    b->SetActive(false);
    GameObject* outside = Make("Outside");
    GameObjectExtensions::SetLayerRecursively(root, 9);
    for (GameObject* go : {root, a, a1, b}) EXPECT_EQ(go->layer(), 9) << go->name();
    EXPECT_EQ(outside->layer(), 0);
}

TEST_F(SceneObjectExtensionsTest, PlacementFromThreeNumbers) {
    GameObject* parent = Make("P");
    parent->transform()->SetPosition(Zemble::Vector3(10, 0, 0));
    GameObject* child = Make("C", parent);
    TransformExtensions::SetLocalPosition(child->transform(), 1, 2, 3);
    EXPECT_TRUE(child->transform()->localPosition().Equals(Zemble::Vector3(1, 2, 3)));
    // SetPosition works in world space: with the parent at x = 10, a world x of 0 becomes a local
    // x of 0 - 10 = -10.
    TransformExtensions::SetPosition(child->transform(), 0, 5, 0);
    EXPECT_TRUE(child->transform()->localPosition() == Zemble::Vector3(-10, 5, 0));
    TransformExtensions::SetLocalScale(child->transform(), 2, 3, 4);
    EXPECT_TRUE(child->transform()->localScale().Equals(Zemble::Vector3(2, 3, 4)));
}

// Root ─┬─ a ─┬─ b
//       │     └─ x
//       ├─ a ─── b ─── c
//       └─ x
TEST_F(SceneObjectExtensionsTest, FindHardFollowsFirstMatchingChildren) {
    GameObject* root = Make("Root");
    // Made before the second "a", this one is the first match, and its lack of a "c" below "b" is
    // what the three-part path runs into.
    GameObject* a1 = Make("a", root);
    GameObject* b1 = Make("b", a1);
    Make("x", a1);
    GameObject* a2 = Make("a", root);
    GameObject* b2 = Make("b", a2);
    GameObject* c2 = Make("c", b2);
    Make("x", root);
    Transform* t = root->transform();
    EXPECT_EQ(TransformExtensions::FindHard(t, ""), t);
    EXPECT_EQ(TransformExtensions::FindHard(t, "a"), a1->transform());
    EXPECT_EQ(TransformExtensions::FindHard(t, "a/b"), b1->transform());
    // The first "a" has no "b/c": no search in the second "a".
    EXPECT_EQ(TransformExtensions::FindHard(t, "a/b/c"), nullptr);
    // A path is relative to the starting node, so the branch missed above is found when the search
    // starts at the second "a".
    EXPECT_EQ(TransformExtensions::FindHard(a2->transform(), "b/c"), c2->transform());
    EXPECT_EQ(TransformExtensions::FindHard(t, "a/q"), nullptr);
    EXPECT_EQ(TransformExtensions::FindHard(t, "A"), nullptr);  // case-sensitive
    // An empty path means the start itself, but a trailing slash still asks for a child below "a"
    // and finds none.
    EXPECT_EQ(TransformExtensions::FindHard(t, "a/"), nullptr);
    EXPECT_EQ(TransformExtensions::FindHard(t, "Root"), nullptr);  // children only
    EXPECT_EQ(TransformExtensions::FindHard(nullptr, "a"), nullptr);
}

// Root ─┬─ first ─── deep ─── target
//       └─ target
TEST_F(SceneObjectExtensionsTest, FindByNameSearchesPreOrderDepthFirst) {
    GameObject* root = Make("Root");
    GameObject* first = Make("first", root);
    GameObject* deep = Make("deep", first);
    GameObject* deepTarget = Make("target", deep);
    // This target is nearer to the root but comes later in the search order, so a breadth-first
    // search would return it by mistake.
    Make("target", root);
    // The slash belongs to the name here. FindByName compares it as it stands, while FindHard
    // would split it into two steps.
    GameObject* slashed = Make("a/b", root);
    Transform* t = root->transform();

    EXPECT_EQ(TransformExtensions::FindByName(t, "Root"), t);                     // itself first
    EXPECT_EQ(TransformExtensions::FindByName(t, "target"), deepTarget->transform());  // first child's subtree first
    // A name that no node carries does not stop the search for the others.
    EXPECT_EQ(TransformExtensions::FindByName(t, "nothing", "deep"), deep->transform());
    // Any of the names: the first node in search order that carries one of them wins.
    EXPECT_EQ(TransformExtensions::FindByName(t, "target", "deep"), deep->transform());
    EXPECT_EQ(TransformExtensions::FindByName(t, "x", "y", "first"), first->transform());
    EXPECT_EQ(TransformExtensions::FindByName(t, "a/b"), slashed->transform());  // a whole name, not a path
    EXPECT_EQ(TransformExtensions::FindByName(t, "TARGET"), nullptr);
    EXPECT_EQ(TransformExtensions::FindByName(t, "x", "y", "z"), nullptr);
    EXPECT_EQ(TransformExtensions::FindByName(nullptr, "Root"), nullptr);
}

} // namespace
