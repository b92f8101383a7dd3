/*
 * Checks three components that change how a character is shown over time: a rim-light blink, a
 * fade that swaps materials, and a switch that stops and restarts animators. The fixture gives one
 * character a skinned body and a plain sword, and the tests step frames of fixed length to compare
 * exact values on the curves. The blink is read from the materials that MaterialMgr clones for a
 * renderer, the fade from the renderer's property block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/components/ActorBlinker.h"
#include "actors/components/ActorFadeout.h"
#include "actors/components/AnimatorCull.h"
#include "render/materials/MaterialMgr.h"
#include "render/materials/ShaderKeywordExtensions.h"
#include "render/materials/ShaderProperty.h"
#include "render/materials/TakrelRenderer.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

namespace {

class BlinkFadeCullTest : public ::testing::Test {
protected:
    BlinkFadeCullTest() {
        // MaterialMgr is a singleton; stopping it here and in the destructor keeps clones of one
        // test out of the next.
        MaterialMgr::Instance().OnGameStop();
        Takrel::ShaderKeywordExtensions::Initialize();
        character = Zemble::GameObject::Create("Hero");
        body = AddRenderer<Zemble::SkinnedMeshRenderer>("Body");
        sword = AddRenderer<Zemble::MeshRenderer>("Sword");
    }
    ~BlinkFadeCullTest() override { MaterialMgr::Instance().OnGameStop(); }
    template <class R>
    R* AddRenderer(const std::string& name) {
        auto* go = Zemble::GameObject::Create(name);
        go->transform()->SetParent(character->transform());
        auto* r = go->AddComponent<R>();
        // A separate material per renderer, so a change on the body cannot show up on the sword.
        // The cast gives the null a type, which makes clear that it stands for a missing shader.
        r->SetSharedMaterial(Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr)));
        return r;
    }
    // Reads the renderer's clone, since the blink writes there and not to the shared material.
    Zemble::Material* Own(Zemble::Renderer* r) { return MaterialMgr::Instance().GetClonedMaterial(r); }
    float Rim(Zemble::Renderer* r) { return Own(r)->GetFloat(ShaderProperty::RimIntensity()); }

    Zemble::FrameStepper frames;
    Zemble::GameObject* character = nullptr;
    Zemble::SkinnedMeshRenderer* body = nullptr;
    Zemble::MeshRenderer* sword = nullptr;
};

TEST_F(BlinkFadeCullTest, ABlinkWithoutRiseOrHoldStartsFallingFromThePeak) {
    auto* wrapper = sword->gameObject()->AddComponent<Takrel::TakrelRenderer>();
    auto* blinker = character->AddComponent<ActorBlinker>();
    // No rise and no hold, then a fall of 0.25 seconds.
    blinker->Blink(0.0f, 0.0f, 0.25f);
    EXPECT_TRUE(Own(body)->IsKeywordEnabled("ENABLE_RIM"));
    // Already before the first frame the rim is on, at its base intensity of 0.4.
    EXPECT_FLOAT_EQ(Rim(body), 0.4f);
    EXPECT_TRUE(wrapper->Keywords().HasKeyword(Takrel::ShaderKeywordExtensions::Rim));
    frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(Rim(body), 3.9f) << "3.5 on top of the base";
    // The wrapper's property block carries the blink's part alone, without the 0.4 that the
    // material adds.
    EXPECT_FLOAT_EQ(wrapper->PropertyBlock()->GetFloat(ShaderProperty::RimIntensity()), 3.5f);
    frames.Step(1, 0.05);
    // The first frame showed the peak, so this is the first to fall: 0.05 / 0.25 = 0.2 is gone,
    // which leaves 0.8 x 3.5 + 0.4 = 3.2.
    EXPECT_FLOAT_EQ(Rim(sword), 0.8f * 3.5f + 0.4f);
    // Five more frames add 0.25 seconds and take the blink past its end, where the keyword and the
    // renderer list must be cleared.
    frames.Step(5, 0.05);
    EXPECT_FALSE(Own(body)->IsKeywordEnabled("ENABLE_RIM"));
    EXPECT_FALSE(wrapper->Keywords().HasKeyword(Takrel::ShaderKeywordExtensions::Rim));
    EXPECT_TRUE(blinker->RimRenderers().empty());
}

TEST_F(BlinkFadeCullTest, ASecondBlinkRestartsAndDropsTheRimFromRenderersThatLeft) {
    auto* blinker = character->AddComponent<ActorBlinker>();
    blinker->Blink(0.1f, 0.1f, 0.1f);
    frames.Step(1, 0.05);
    sword->gameObject()->SetActive(false);
    // The new blink gathers the renderers afresh. The sword is inactive now, so it must lose the
    // keyword here, as no later frame would reach it; the body alone stays in the list.
    blinker->Blink(0.1f, 0.1f, 0.1f);
    EXPECT_FALSE(Own(sword)->IsKeywordEnabled("ENABLE_RIM"));
    EXPECT_EQ(blinker->RimRenderers().size(), 1u);
    frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(Rim(body), 0.4f) << "the rise starts again from zero";
}

TEST_F(BlinkFadeCullTest, FadeOutDuringFadeInFinishesTheFadeInFirst) {
    auto* fade = character->AddComponent<ActorFadeout>();
    Zemble::Material* ghost = Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr));
    fade->renderList = {ActorFadeout::RenderItem{Zemble::Ref<Zemble::Renderer>(body), Zemble::Ref<Zemble::Material>(ghost), nullptr}};
    std::vector<std::string> calls;
    fade->Fadein(0.4f, [&] { calls.push_back("in"); });
    EXPECT_EQ(body->sharedMaterial(), ghost);
    Zemble::MaterialPropertyBlock block;
    body->GetPropertyBlock(block);
    // Fully transparent at once, before a frame has run, so the swapped material does not flash up
    // opaque.
    EXPECT_EQ(block.GetColor(ShaderProperty::MainColor()).a, 0.0f);
    frames.Step(2, 0.1);
    body->GetPropertyBlock(block);
    // The first frame shows the start of the fade, so two frames count as 0.1 seconds: 0.1 / 0.4 =
    // 0.25.
    EXPECT_NEAR(block.GetColor(ShaderProperty::MainColor()).a, 0.25f, 1e-5f);
    fade->Fadeout(0.2f, [&] { calls.push_back("out"); });
    // Fadeout ends the running fade-in inside the call, callback included, so "in" comes before
    // "out" and is not lost.
    EXPECT_EQ(calls, std::vector<std::string>{"in"});
    // One frame for the start and two of 0.1 for the 0.2 seconds. Afterwards the alpha is back at
    // 1.
    frames.Step(3, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    body->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(ShaderProperty::MainColor()).a, 1.0f);
    frames.Step(3, 0.1);
    // Further frames must not repeat a callback.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(BlinkFadeCullTest, CullingTwiceKeepsTheRecordedEnabledState) {
    auto* animator = body->gameObject()->AddComponent<Zemble::Animator>();
    auto* cull = character->AddComponent<AnimatorCull>();
    // The animator is on the body, a child, while the component is on the character, so the search
    // goes down the hierarchy.
    EXPECT_EQ(cull->TryInitAnimator(), animator);
    cull->SetIsCulled(true);
    EXPECT_FALSE(animator->enabled());
    // The animator is already off at this point. Recording its state again would store "disabled",
    // and the unculling would then leave it off.
    cull->SetIsCulled(true);
    cull->SetIsCulled(false);
    EXPECT_TRUE(animator->enabled()) << "the second cull recorded nothing";

    animator->SetEnabled(false);
    cull->SetIsCulled(true);
    cull->SetIsCulled(false);
    EXPECT_FALSE(animator->enabled()) << "a disabled animator stays disabled";
    EXPECT_TRUE(cull->layerStateHashes.empty()) << "no controller: nothing recorded";
}

TEST_F(BlinkFadeCullTest, UncullingRestartsTheRecordedStatesAndParameterDefaults) {
    const char* json = R"({
      "parameters": [{"name": "Speed", "type": 1, "default": 0.5}, {"name": "Armed", "type": 4, "default": true},
                     {"name": "Jump", "type": 9}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle",
                  "states": [{"name": "Idle"}, {"name": "Run"}]}]
    })";
    std::string error;
    auto* controller = Zemble::AnimatorController::FromJson(json, error);
    ASSERT_NE(controller, nullptr) << error;
    auto* animator = character->AddComponent<Zemble::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // Lets the animator enter "Idle" before the component is added, because that is when the state
    // hash checked below is recorded.
    frames.Step(1, 0.1);
    auto* cull = character->AddComponent<AnimatorCull>();
    ASSERT_EQ(cull->layerStateHashes.size(), 1u);
    EXPECT_EQ(cull->layerStateHashes[0], Zemble::Animator::StringToHash("Idle"));

    // Moves state and parameters away from their defaults, so that a restart can be told from a
    // plain resume.
    animator->Play("Run", 0, 0.5f);
    animator->SetFloat("Speed", 3.0f);
    animator->SetBool("Armed", false);
    frames.Step(1, 0.1);
    cull->SetIsCulled(true);
    EXPECT_FALSE(animator->enabled());
    cull->SetIsCulled(false);
    EXPECT_TRUE(animator->enabled());
    frames.Step(1, 0.1);
    // "Run" was playing at the cull, yet "Idle" comes back: the state recorded when the component
    // was added is the one restarted. Speed returns from 3 to 0.5 and Armed from false to true,
    // the defaults in the JSON.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Zemble::Animator::StringToHash("Idle")));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator->GetBool("Armed"));
}

} // namespace
