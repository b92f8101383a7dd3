// Attached effects report to the script channel and load back; skins bind by bone name;
// followers track their targets; the per-template data starts at its defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/components/AttachObject.h"
#include "actors/components/AttachSkin.h"
#include "actors/components/AttachSkinObject.h"
#include "actors/components/AttachTransform.h"
#include "actors/components/GameObjectAttach.h"
#include "actors/components/UI3DModelBase.h"
#include "actors/render/ActorRender.h"
#include "actors/triggers/PrefabDataConfig.h"
#include "boot/events/EventDispatcher.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/SRPEffect.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "support/LogCapture.h"

using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Transform;
using Zemble::Vector3;

// Journals what the attachment asks of its UI model.
class FakeModel : public Game::UI3DModelBase {
    ZEMBLE_COMPONENT(FakeModel, Game::UI3DModelBase)
public:
    // The order matters as much as the content: tests compare the whole list. The overrides just
    // write their name and do not call the base class, so no real model work happens.
    std::vector<std::string> calls;
    void ClearGameObjectAttach(Game::GameObjectAttach*) override { calls.push_back("clear"); }
    void RefreshGameObjectAttach(Game::GameObjectAttach*) override { calls.push_back("attach"); }
    void RefreshGameObjectRenderers(Game::GameObjectAttach*) override { calls.push_back("renderers"); }
};
ZEMBLE_REGISTER_COMPONENT(FakeModel)

namespace {

class AttachmentsTest : public ::testing::Test {
protected:
    // The channel exists before a test creates its attachments, so their enable and disable
    // reports have a queue to arrive in.
    void SetUp() override { channel = Ref<EventDispatcher>(GameObject::Create("Events")->AddComponent<EventDispatcher>()); }
    Zemble::FrameStepper frames;
    testsupport::LogCapture logs;
    Ref<EventDispatcher> channel;
};

TEST_F(AttachmentsTest, EnableAndDisableInOneFrameReportOnlyTheDisable) {
    GameObject* go = GameObject::Create("Wing");
    // The object is inactive before the component is added, so the attachment is first enabled by
    // the SetActive(true) below, at a moment the test chooses.
    go->SetActive(false);
    auto* attach = go->AddComponent<Game::GameObjectAttach>();
    go->SetActive(true);
    go->SetActive(false);
    // Both switches happened before this frame. The enable report waits for a frame and is dropped
    // because the object is off again; the disable report is kept.
    frames.Step();
    EXPECT_TRUE(channel->EnabledAttachQueue().empty());
    ASSERT_EQ(channel->DisabledAttachQueue().size(), 1u);
    EXPECT_EQ(channel->DisabledAttachQueue()[0].get(), attach);

    go->SetActive(true);
    frames.Step();
    EXPECT_EQ(channel->EnabledAttachQueue().size(), 1u) << "the enable report comes a frame later";
    attach->SetIsDisableEffect(true);
    // Disabling the effect reports like switching the object off, though the object stays active.
    // Nothing here empties the queue, so the earlier report is still in it: 1 + 1 = 2.
    EXPECT_EQ(channel->DisabledAttachQueue().size(), 2u);
}

TEST_F(AttachmentsTest, TheLoadCallbackFiresOnceAndOverridesReachTheEffect) {
    GameObject* model = GameObject::Create("Model");
    auto* ui = model->AddComponent<FakeModel>();
    GameObject* go = GameObject::Create("Wing");
    // The attachment has to sit below the model: its link to the model is dropped on a load that
    // finds it elsewhere, as the end of this test shows.
    go->transform()->SetParent(model->transform(), false);
    auto* attach = go->AddComponent<Game::GameObjectAttach>();
    attach->SetUI3DModel(ui);
    // Asked before any effect is loaded, so the attachment must remember the flag and hand it over
    // when one arrives.
    attach->SetEffectQualityOverrideFlag(3);
    // The loaded effect carries the effect module's own render control.
    GameObject* loaded = GameObject::Create("Fx");
    auto* effect = loaded->AddComponent<Vesk::Rendering::SRP::Modules::SRPEffect>();
    int calls = 0;
    attach->SetLoadCompleteCall([&](GameObject* instance) {
        EXPECT_EQ(instance, loaded);
        ++calls;
    });
    attach->OnLoadComplete(loaded);
    attach->OnLoadComplete(loaded);
    // The callback is used up by the first load, while the model is told of both: "attach" then
    // "renderers", twice.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"attach", "renderers", "attach", "renderers"}));
    EXPECT_EQ(attach->LoadedEffect(), effect);
    EXPECT_EQ(effect->overrideCalcRenderingFlag, 3);
    EXPECT_EQ(effect->overrideQualityLevel, -1) << "no level was asked";

    // The scene optimisation's level reaches the loaded effect while the effect stays on.
    attach->SetIsSceneOptimize(false, 1);
    EXPECT_EQ(effect->overrideQualityLevel, 1);

    attach->SetIsSceneOptimize(true, 2);  // being switched off: level 2 is not applied
    // Switching off gives the effect back its -1 for both values and lets go of it. The attachment
    // itself still remembers level 2 and flag 3, which the next effect receives.
    EXPECT_EQ(effect->overrideQualityLevel, -1);
    EXPECT_EQ(effect->overrideCalcRenderingFlag, -1);
    EXPECT_EQ(attach->LoadedEffect(), nullptr);
    EXPECT_EQ(attach->OverrideQualityLevel(), 2);
    EXPECT_TRUE(attach->IsSceneOptimize());

    // An effect loaded later takes the level and flag asked before it came.
    GameObject* later = GameObject::Create("Fx2");
    auto* laterEffect = later->AddComponent<Vesk::Rendering::SRP::Modules::SRPEffect>();
    attach->OnLoadComplete(later);
    EXPECT_EQ(laterEffect->overrideQualityLevel, 2);
    EXPECT_EQ(laterEffect->overrideCalcRenderingFlag, 3);

    // Outside any UI model the link is dropped.
    go->transform()->SetParent(nullptr, false);
    // The parent was removed just before, and this load is what the check of the link follows.
    attach->OnLoadComplete(loaded);
    EXPECT_EQ(attach->UIModel(), nullptr);
}

// The actor's scene optimisation hands its level to every attachment, and the loaded effect's
// render control cuts the renderers limited to the best quality.
TEST_F(AttachmentsTest, AnActorsAttachedEffectTakesTheSceneOptimisationLevel) {
    // Built as a template is: the attachment is in place before the actor wakes.
    GameObject* hero = GameObject::Create("Hero");
    GameObject* wing = GameObject::Create("Wing");
    wing->transform()->SetParent(hero->transform(), false);
    auto* attach = wing->AddComponent<Game::GameObjectAttach>();
    auto* actor = hero->AddComponent<ActorRender>();

    GameObject* fx = GameObject::Create("Fx");
    auto* effect = fx->AddComponent<Vesk::Rendering::SRP::Modules::SRPEffect>();
    GameObject* spark = GameObject::Create("Spark");
    spark->transform()->SetParent(fx->transform(), false);
    auto* renderer = spark->AddComponent<Zemble::MeshRenderer>();
    renderer->renderingLayerMask = uint32_t(Vesk::Rendering::SRP::RenderingLayerMask::DefaultLimitInPQ);
    // The render control works on this list, so the renderer is entered by hand; being a child of
    // the effect is not relied on here.
    effect->cullingRendererList.push_back({Ref<Zemble::Renderer>(renderer), 1.0f});
    frames.Step();  // the effect starts at its own level
    attach->OnLoadComplete(fx);
    // The starting point: the attachment has asked for no level yet and the renderer is drawn.
    // Without this check the last expectation could hold for another reason.
    EXPECT_FALSE(renderer->forceRenderingOff);

    // The first argument leaves the effects on; the second is the level. It passes from the actor
    // to the attachment, on to the loaded effect and to its renderer within this call, with no
    // frame in between.
    actor->SetIsDisableAllAttachEffects(false, 1);
    EXPECT_EQ(attach->OverrideQualityLevel(), 1);
    EXPECT_EQ(effect->overrideQualityLevel, 1);
    EXPECT_TRUE(renderer->forceRenderingOff) << "a renderer limited to the best quality is cut at level 1";
}

TEST_F(AttachmentsTest, SkinsBindByBoneNameAndADuplicateNameSkipsItsSubtree) {
    GameObject* character = GameObject::Create("Character");
    // Builds this tree: Hips holds Spine, and Spine holds a second "Hips" (with "Hidden" below it)
    // and then "Hand".
    auto bone = [](const char* name, Transform* parent) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetParent(parent, false);
        return b->transform();
    };
    Transform* hips = bone("Hips", character->transform());
    Transform* spine = bone("Spine", hips);
    Transform* again = bone("Hips", spine);
    bone("Hidden", again);
    Transform* hand = bone("Hand", spine);
    auto* skin = character->AddComponent<Game::AttachSkin>();
    // The node met first, nearer to the root, keeps the name.
    EXPECT_EQ(skin->FindBone("Hips"), hips);
    EXPECT_EQ(skin->FindBone("Hidden"), nullptr) << "the repeated name's children are not in the map";
    // "Hand" comes after the repeated name under the same parent, so just the repeated node's
    // subtree is left out and its siblings are still read.
    EXPECT_EQ(skin->FindBone("Hand"), hand);

    // A sleeve with its own bones named like the character's, one unknown, one missing.
    GameObject* sleeve = GameObject::Create("Sleeve");
    Transform* ownHand = bone("Hand", sleeve->transform());
    Transform* ownTail = bone("Tail", sleeve->transform());
    auto* renderer = sleeve->AddComponent<Zemble::SkinnedMeshRenderer>();
    // One slot for each case: "Hand" has a namesake on the character, "Tail" has none, and the
    // third slot is empty from the start.
    renderer->bones = {Ref<Transform>(ownHand), Ref<Transform>(ownTail), Ref<Transform>()};
    auto* record = sleeve->AddComponent<Game::AttachSkinObject>();
    // An effect point hanging from the sleeve's own hand. That hand is no longer the bone the mesh
    // uses once the sleeve is bound, so the point must be made to follow the character's hand.
    GameObject* mark = GameObject::Create("Mark");
    mark->transform()->SetParent(ownHand, false);
    mark->AddComponent<Game::GameObjectAttach>();

    skin->AttachMesh(sleeve);
    // The length must not change, since a skinned mesh refers to its bones by index. A bone that
    // cannot be matched becomes an empty slot and is logged, not removed.
    ASSERT_EQ(renderer->bones.size(), 3u);
    EXPECT_EQ(renderer->bones[0].get(), hand);
    EXPECT_EQ(renderer->bones[1].get(), nullptr);
    EXPECT_EQ(renderer->rootBone.get(), character->transform());
    EXPECT_TRUE(logs.Contains("Can not find the bone: Tail"));
    EXPECT_TRUE(logs.Contains("The skinned mesh missing a bone at index: 2"));
    auto* follow = mark->GetComponent<Takrel::AttachTransform>();
    ASSERT_NE(follow, nullptr);
    // Binding added this follower to the marker and aimed it at the character's hand, the namesake
    // of the marker's parent.
    EXPECT_EQ(follow->target.get(), hand);

    skin->ClearMeshes(sleeve);
    EXPECT_EQ(renderer->bones[0].get(), ownHand) << "the sleeve's own bones are back";
    // The record of the sleeve's own bones outlives the clearing; it is not used up when the bones
    // are put back.
    EXPECT_EQ(record->Records().size(), 1u);
}

TEST_F(AttachmentsTest, FollowersTrackTheirTargetsAfterTheFrame) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({1, 2, 3});
    target->transform()->SetRotation(Zemble::Quaternion::Euler(0, 90, 0));
    target->transform()->SetLocalScale({2, 2, 2});
    auto* follow = GameObject::Create("Follower")->AddComponent<Takrel::AttachTransform>();
    follow->target = Ref<Transform>(target->transform());
    // The offset is turned with the target but not scaled: 90 degrees about y turns (0, 0, 1) into
    // (1, 0, 0), and (1, 2, 3) plus that is (2, 2, 3). With the target's scale of 2 it would be
    // (3, 2, 3).
    follow->offset = {0, 0, 1};

    GameObject* prop = GameObject::Create("Prop");
    prop->transform()->SetLocalPosition({0, 0, 1});
    auto* object = prop->AddComponent<Takrel::AttachObject>();
    // One preset under the id 7: position (1, 0, 0), no rotation and scale 3.
    object->physiqueConfig = {{7, {1, 0, 0}, {0, 0, 0}, {3, 3, 3}}};
    object->SetTransform(99);  // no preset: unchanged
    EXPECT_EQ(prop->transform()->localPosition(), Vector3(0, 0, 1));
    // The preset is chosen before the target is set; its position and scale are the base that the
    // target's transform is applied to.
    object->SetTransform(7);
    object->SetAttached(target->transform());
    frames.Step();
    EXPECT_NEAR((follow->transform()->position() - Vector3(2, 2, 3)).magnitude(), 0, 1e-4);
    // attached position + rotation * (lossy scale * base position) = (1,2,3) + rot90 * (2,0,0)
    EXPECT_NEAR((prop->transform()->position() - Vector3(1, 2, 1)).magnitude(), 0, 1e-4);
    // The target's scale times the preset's: 2 x 3 = 6 on each axis.
    EXPECT_EQ(prop->transform()->localScale(), Vector3(6, 6, 6));
}

TEST(PrefabDataConfigTest, ANewConfigHoldsItsDefaults) {
    Takrel::PrefabDataConfig config;
    EXPECT_TRUE(config.actorController.projectiles.empty());
    EXPECT_TRUE(config.actorController.hurts.empty());
    EXPECT_TRUE(config.actorController.beHurtEffect.IsEmpty());
    EXPECT_TRUE(config.actorTriggers.effects.empty());
    EXPECT_TRUE(config.actorTriggers.footsteps.empty());
    EXPECT_EQ(config.actorBlinker.fadeInTime, 0);
    EXPECT_TRUE(config.timeLines.empty());
    Takrel::PrefabDataConfig::CameraShakeData shake;
    // These defaults are not zero, so the test would notice if the struct's initial values were
    // lost.
    EXPECT_EQ(shake.number1, 2);
    EXPECT_FLOAT_EQ(shake.value1, 0.05f);
    EXPECT_FLOAT_EQ(shake.value2, 0.5f);
    EXPECT_FLOAT_EQ(shake.delay, 0.2f);
    // The colour is optional, so "none given" can be told apart from a colour that happens to be
    // black.
    EXPECT_FALSE(Takrel::PrefabDataConfig::SceneFade().color.has_value());
    Takrel::PrefabDataConfig::FootStep step;
    EXPECT_FALSE(step.footprint);
    EXPECT_FALSE(step.footstepDust);
    EXPECT_FALSE(step.audioAsset.BundleNameField().has_value());
}

} // namespace
