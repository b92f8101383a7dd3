/*
 * Tests how game objects, components and Ref handles behave when they are created, searched for,
 * destroyed and misused. Component rules such as "one per object" or "needs another type" come
 * from the registration options and also bind derived types. Destroy takes effect when the stepper
 * finishes a frame and DestroyImmediate at once; in both cases handles read null afterwards but
 * keep their identity. Bad requests are expected to log an error and change nothing, while using a
 * dead or empty handle throws.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "support/EngineTestSupport.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"

using namespace Zemble;
using EngineTests::LogCapture;
using EngineTests::Recorder;

namespace {
// The limit of one per object is not in the class but in its registration below, through
// DisallowMultiple.
class Single : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Single, ScriptBehaviour)
};
// Registered without options of its own, so any limit on it must come from Single.
class SingleDerived : public Single {
    ZEMBLE_COMPONENT(SingleDerived, Single)
};
// Needs a Single beside it.
class NeedsSingle : public ScriptBehaviour {
    ZEMBLE_COMPONENT(NeedsSingle, ScriptBehaviour)
};
// Registered without options; it needs a Single only because its base does.
class NeedsSingleToo : public NeedsSingle {
    ZEMBLE_COMPONENT(NeedsSingleToo, NeedsSingle)
};
// Cannot be made, so nothing that needs it can be added.
class Unmakeable : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Unmakeable, ScriptBehaviour)
    virtual void Pure() = 0;
};
class NeedsUnmakeable : public ScriptBehaviour {
    ZEMBLE_COMPONENT(NeedsUnmakeable, ScriptBehaviour)
};
} // namespace
ZEMBLE_REGISTER_COMPONENT_WITH(Single, ::Zemble::ComponentOptions().DisallowMultiple())
ZEMBLE_REGISTER_COMPONENT(SingleDerived)
ZEMBLE_REGISTER_COMPONENT_WITH(NeedsSingle, ::Zemble::ComponentOptions().Requires<Single>())
ZEMBLE_REGISTER_COMPONENT(NeedsSingleToo)
ZEMBLE_REGISTER_COMPONENT(Unmakeable)
ZEMBLE_REGISTER_COMPONENT_WITH(NeedsUnmakeable, ::Zemble::ComponentOptions().Requires<Unmakeable>())

TEST(GameObjects, RequiredComponentsComeFirstAndOnlyOnce) {
    FrameStepper frames;
    LogCapture log;
    auto* go = GameObject::Create("Holder");
    auto* needs = go->AddComponent<NeedsSingle>();
    ASSERT_NE(needs, nullptr);
    // Three components: the Transform that the object already has, then the required Single, then
    // the component asked for. A requirement is therefore in place before the component that
    // depends on it.
    auto all = go->GetAllComponents();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(dynamic_cast<Single*>(all[1]), nullptr);
    EXPECT_EQ(all[2], needs);
    // Already there (a derived type inherits the need): not added again, and no error.
    EXPECT_NE(go->AddComponent<NeedsSingleToo>(), nullptr);
    EXPECT_EQ(go->GetComponents<Single>().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // A failed requirement cancels the whole request: the call returns null, the error names the
    // missing type, and no half-added component stays on the object.
    EXPECT_EQ(go->AddComponent<NeedsUnmakeable>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "its required component 'Unmakeable' could not be added"));
    EXPECT_EQ(go->GetComponent<NeedsUnmakeable>(), nullptr);
}

TEST(Handles, ReadNullAfterTheEndOfFrameDestroy) {
    FrameStepper frames;
    Ref<GameObject> go = GameObject::Create("Doomed");
    Ref<Recorder> rec = go->AddComponent<Recorder>();
    Ref<Transform> tr = go->transform();
    // Read now because the object cannot be asked once it is destroyed. It is compared later with
    // the id that the handle still reports.
    int id = go->GetInstanceID();
    Object::Destroy(go.get());
    // Still there for the rest of the frame.
    EXPECT_TRUE(go);
    EXPECT_EQ(Object::FindObjectFromInstanceID(id), go.get());
    // Ending the frame destroys the object together with its component and its Transform, so all
    // three handles turn null.
    frames.Step();
    EXPECT_TRUE(go == nullptr);
    EXPECT_TRUE(rec == nullptr);
    EXPECT_TRUE(tr == nullptr);
    EXPECT_TRUE(go.IsDestroyed());
    // The handle answers from what it stores itself, whereas a lookup by the same id finds nothing
    // any more.
    EXPECT_EQ(go.instanceId(), id);
    EXPECT_EQ(Object::FindObjectFromInstanceID(id), nullptr);
    Recorder::Journal().clear();
}

TEST(Handles, ReadNullAtOnceAfterDestroyImmediate) {
    FrameStepper frames;
    Ref<GameObject> go = GameObject::Create("Gone");
    Ref<Recorder> rec = go->AddComponent<Recorder>();
    // Destroying a component leaves its game object alive, which the next checks confirm before
    // the object itself goes.
    Object::DestroyImmediate(rec.get());
    EXPECT_TRUE(rec == nullptr);
    EXPECT_TRUE(go);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Object::DestroyImmediate(go.get());
    EXPECT_TRUE(go == nullptr);
    Recorder::Journal().clear();
}

TEST(Handles, DelayedDestroyFollowsGameTime) {
    FrameStepper frames;
    Ref<GameObject> go = GameObject::Create("Later");
    Object::Destroy(go.get(), 1.0f);
    // Nine steps of 0.1 make 0.9 seconds, short of the delay of 1. Two more make 1.1, so the
    // outcome does not hang on whether ten rounded steps reach exactly 1.
    frames.Step(9, 0.1);
    EXPECT_TRUE(go);
    frames.Step(2, 0.1);
    EXPECT_TRUE(go == nullptr);
}

TEST(Handles, AreStableKeysAndCastByType) {
    FrameStepper frames;
    Ref<GameObject> a = GameObject::Create("A");
    Ref<GameObject> b = GameObject::Create("B");
    // The handle a is inserted twice but counts once, because handles to the same object are equal
    // and hash alike.
    std::unordered_set<Ref<GameObject>> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
    Ref<Component> asComponent = a->AddComponent<Recorder>();
    EXPECT_TRUE(RefCast<Recorder>(asComponent));
    // A cast to a type the component does not have gives an empty handle and does not throw.
    EXPECT_FALSE(RefCast<Transform>(asComponent));
    Object::DestroyImmediate(a.get());
    // Identity survives the object: the dead key is still found.
    EXPECT_EQ(set.count(a), 1u);
    EXPECT_FALSE(a == b);
    Recorder::Journal().clear();
}

TEST(BadInput, ADestroyedObjectThroughAHandleRaisesAClearError) {
    FrameStepper frames;
    Ref<GameObject> go = GameObject::Create("Ghost");
    Object::DestroyImmediate(go.get());
    // Caught by hand and not with EXPECT_THROW because the message is checked too. It still names
    // the type, although the object is gone.
    try {
        go->SetActive(true);
        FAIL() << "expected MissingReferenceException";
    } catch (const MissingReferenceException& e) {
        EXPECT_STREQ(e.what(), "The object of type 'GameObject' has been destroyed but you are still trying to access it.");
    }
    // A handle that never held an object throws a different type of exception from one whose
    // object was destroyed.
    Ref<GameObject> empty;
    EXPECT_THROW(empty->SetActive(true), NullReferenceException);
    // Destroying again or through an empty handle is harmless.
    Object::Destroy(go);
    Object::DestroyImmediate(empty);
}

TEST(BadInput, AComponentAddedTwiceWhereOnlyOneIsAllowed) {
    FrameStepper frames;
    LogCapture log;
    auto* go = GameObject::Create("Holder");
    ASSERT_NE(go->AddComponent<Single>(), nullptr);
    EXPECT_EQ(go->AddComponent<Single>(), nullptr);
    EXPECT_EQ(go->AddComponent<SingleDerived>(), nullptr);  // the rule covers derived types
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Can't add component 'Single' to Holder because such a component is already added to the game object!"));
    EXPECT_EQ(go->GetComponents<Single>().size(), 1u);
    // Other types, the Transform and unknown names.
    EXPECT_NE(go->AddComponent<Recorder>(), nullptr);
    // A type registered without the limit can be added again to the same object.
    EXPECT_NE(go->AddComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->AddComponent<Transform>(), nullptr);
    EXPECT_EQ(go->AddComponent("NoSuchComponent"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "NoSuchComponent"));
    // Refused during the call, so the error is in the log without a frame being stepped.
    Object::Destroy(go->transform());
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't destroy Transform component of 'Holder'"));
    Recorder::Journal().clear();
}

TEST(BadInput, AMissingSceneIndexIsLoggedAndLoadsNothing) {
    FrameStepper frames;
    LogCapture log;
    auto* stays = GameObject::Create("Stays");
    SceneManager::LoadScene(7);
    // The asynchronous form returns null for a missing scene, so a caller must check the result
    // before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync(8), nullptr);
    SceneManager::LoadScene("Nowhere");
    // Valid load requests take effect in a later frame, so frames are stepped before checking that
    // "Stays" was not torn down.
    frames.Step(2);
    EXPECT_TRUE(log.Contains(LogType::Error, "Scene with build index 7 couldn't be loaded"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Scene with build index 8 couldn't be loaded"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Scene 'Nowhere' couldn't be loaded"));
    EXPECT_EQ(GameObject::Find("Stays"), stays);
}

TEST(GameObjects, FindByNameAndPathSeesOnlyActiveSceneObjects) {
    FrameStepper frames;
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid");
    auto* leaf = GameObject::Create("Leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    GameObject::CreateTemplate("Template");

    // A bare name matches at any depth, and a path may start at any level. Only a leading slash
    // ties the first name to a root object.
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Mid/Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("/Root/Mid"), mid);
    EXPECT_EQ(GameObject::Find("/Mid"), nullptr);  // not a root
    EXPECT_EQ(GameObject::Find("Template"), nullptr);
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
    mid->SetActive(false);
    // The leaf's own flag is untouched; it is hidden because its parent is now inactive.
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());  // transforms find inactive ones
}

TEST(GameObjects, ComponentLookupsByTypeBaseAndHierarchy) {
    FrameStepper frames;
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    auto* derived = child->AddComponent<SingleDerived>();
    // Deactivated after the component is added. The lookups on the object itself still find it,
    // while the searches through the hierarchy and the scene skip it unless told to include
    // inactive objects.
    child->SetActive(false);

    EXPECT_EQ(child->GetComponent<Single>(), derived);                 // base type finds derived
    EXPECT_EQ(child->GetComponent<ScriptBehaviour>(), derived);
    EXPECT_EQ(child->GetComponent("Single"), derived);                 // by registered name
    EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Single>(), nullptr);        // child inactive
    EXPECT_EQ(root->GetComponentInChildren<Single>(true), derived);
    // The search starts at the object itself. The child is inactive and so passed over, which
    // gives the root's Transform; with the flag set, the child's own is found first.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), root->transform());
    EXPECT_EQ(child->GetComponentInParent<Transform>(true), child->transform());
    // The count of 2 includes the root's own Transform as well as the child's.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<Single>().size(), 0u);
    EXPECT_EQ(Object::FindObjectsOfType<Single>(true).size(), 1u);
}

// Objects still alive when the program ends must not be torn down after the engine's tables
// (this test's process exits with them alive; the sanitizers watch the exit).
TEST(Handles, ObjectsLeftAliveAtExitAreHarmless) {
    auto* go = GameObject::Create("LeftOver");
    go->AddComponent<Recorder>()->label = "left";
    Recorder::Journal().clear();
    // Only marks that the body was reached. What matters here happens later, when the process
    // exits with the object still alive.
    SUCCEED();
}
