/*
 * Checks a component that marks the root of a set of renderers and works on two levels. A static
 * list holds the roots themselves until they are destroyed, whatever their enabled state, while a
 * root gathers the renderer wrappers below it on first access and keeps that result. The tests
 * therefore depend on when the first access happens, and they step a frame after Destroy before
 * they look at the list again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/materials/TakrelRenderer.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "render/environment/scene/SceneRenderers.h"

using Vesk::Rendering::SceneRenderers;
using Zemble::GameObject;
using Zemble::Ref;

namespace {

// Compares addresses and does not read through the pointer, so it may be given one whose object is
// already destroyed.
bool Listed(const SceneRenderers* roots) {
    const auto& all = SceneRenderers::Instances();
    return std::find(all.begin(), all.end(), roots) != all.end();
}

} // namespace

TEST(SceneRenderers, RootsAreListedInOrderUntilDestroyedEvenWhenDisabled) {
    Zemble::FrameStepper frames;
    // The list is shared by the whole process and may hold roots already, so the test counts from
    // its present size.
    const size_t before = SceneRenderers::Instances().size();
    Ref<SceneRenderers> a = GameObject::Create("a")->AddComponent<SceneRenderers>();
    Ref<SceneRenderers> b = GameObject::Create("b")->AddComponent<SceneRenderers>();
    ASSERT_EQ(SceneRenderers::Instances().size(), before + 2);
    EXPECT_EQ(*std::prev(SceneRenderers::Instances().end(), 2), a.get());
    EXPECT_EQ(SceneRenderers::Instances().back(), b.get());

    a->SetEnabled(false);
    a->gameObject()->SetActive(false);
    frames.Step(1);
    EXPECT_TRUE(Listed(a.get())) << "disabling keeps the entry";

    // The plain address is taken before the destruction, since the Ref cannot be relied on for it
    // afterwards.
    SceneRenderers* raw = a.get();
    Zemble::Object::Destroy(a->gameObject());
    frames.Step(1);
    EXPECT_FALSE(Listed(raw));
    EXPECT_TRUE(Listed(b.get()));
    Zemble::Object::Destroy(b->gameObject());
    frames.Step(1);
    EXPECT_EQ(SceneRenderers::Instances().size(), before);
}

TEST(SceneRenderers, RenderersAreGatheredOnceWithInactiveOnes) {
    Zemble::FrameStepper frames;
    auto* root = GameObject::Create("root");
    Ref<SceneRenderers> roots = root->AddComponent<SceneRenderers>();
    auto* shown = GameObject::Create("shown");
    shown->transform()->SetParent(root->transform());
    auto* hidden = GameObject::Create("hidden");
    hidden->transform()->SetParent(root->transform());
    Ref<Takrel::TakrelRenderer> first = shown->AddComponent<Takrel::TakrelRenderer>();
    Ref<Takrel::TakrelRenderer> second = hidden->AddComponent<Takrel::TakrelRenderer>();
    // This has to come before the first call of Renderers, so that the gather itself meets an
    // inactive object.
    hidden->SetActive(false);

    const auto& renderers = roots->Renderers();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0], first.get());
    EXPECT_EQ(renderers[1], second.get());

    // A wrapper added later is not picked up: the list is kept from the first access.
    auto* late = GameObject::Create("late");
    late->transform()->SetParent(root->transform());
    late->AddComponent<Takrel::TakrelRenderer>();
    EXPECT_EQ(roots->Renderers().size(), 2u);
    Zemble::Object::Destroy(root);
    frames.Step(1);
}

// A wrapper (a prop of the scene) destroyed after the list was gathered is left out (a scene
// fade walks this list).
TEST(SceneRenderers, AWrapperDestroyedAfterTheGatherIsLeftOut) {
    Zemble::FrameStepper frames;
    auto* root = GameObject::Create("root");
    root->AddComponent<SceneRenderers>();
    auto* prop = GameObject::Create("prop");
    prop->transform()->SetParent(root->transform());
    prop->AddComponent<Takrel::TakrelRenderer>();
    auto* kept = GameObject::Create("kept");
    kept->transform()->SetParent(root->transform());
    Ref<Takrel::TakrelRenderer> keptWrapper = kept->AddComponent<Takrel::TakrelRenderer>();
    // This access does the gathering; without it the list would be made after the destruction and
    // the test would prove nothing.
    ASSERT_EQ(root->GetComponent<SceneRenderers>()->Renderers().size(), 2u);
    Zemble::Object::DestroyImmediate(prop);
    const auto renderers = root->GetComponent<SceneRenderers>()->Renderers();
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0], keptWrapper.get());
    Zemble::Object::Destroy(root);
    frames.Step(1);
}
