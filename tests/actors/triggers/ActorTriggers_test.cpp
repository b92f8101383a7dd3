// Animation-event triggers: wiring and switches, delays, effects from the pool, halts and the
// scene fade, against real pooled templates and the stepped clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActorFxFixture.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/LayerMask.h"
#include "framework/core/GameLayers.h"
#include "actors/movement/Footprint.h"
#include "actors/movement/FootprintManager.h"
#include "actors/movement/FootprintMesh.h"
#include "actors/AnimatorEventDispatcher.h"
#include "actors/components/EffectControl.h"
#include "render/materials/TakrelRenderer.h"
#include "render/materials/VerticalFog.h"
#include "actors/triggers/ActorController.h"
#include "actors/triggers/ActorTriggers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/environment/scene/SceneRenderers.h"

using namespace Takrel;
using Zemble::GameObject;
using Zemble::Quaternion;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// A record that journals its firing and its ticks.
class Probe : public ActorTriggerBase {
public:
    // Keeps a reference to the journal, so the vector has to outlive the probe; the tests declare
    // it first.
    Probe(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnUpdate() override { journal_.push_back("tick " + label_); }
    // Adds the target's name when there is one. Without a target the entry is just "fire 0", the
    // form the test with many records compares.
    void Fire(Zemble::Transform*, Zemble::Transform* target, const Zemble::AnimatorStateInfo&) override {
        journal_.push_back("fire " + label_ + (target ? " at " + target->gameObject()->name() : ""));
    }

private:
    std::vector<std::string>& journal_;
    std::string label_;
};

class ActorTriggersTest : public actors_test::FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // The scene-fade lock and the time scale are shared by the whole process. Both are cleared
        // before and after a test, or one that ends mid-fade or mid-halt would upset the next.
        ActorTriggerSceneFade::ResetFading();
        Zemble::Time::SetTimeScale(1);
    }
    void TearDown() override {
        Zemble::Time::SetTimeScale(1);
        ActorTriggerSceneFade::ResetFading();
        FxTest::TearDown();
    }
    // An inactive actor whose triggers are filled by `fill`, then woken.
    ActorTriggers* Actor(const std::function<void(ActorTriggers&)>& fill, const std::string& name = "Actor") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* triggers = go->AddComponent<ActorTriggers>();
        // Records are wired when the component wakes, so the lists and switches have to be filled
        // while the object is still inactive.
        fill(*triggers);
        go->SetActive(true);
        return triggers;
    }
    // With the default delay of 0 a record acts within the dispatch itself, which is why many
    // tests check results without stepping a frame.
    template <class T>
    static std::shared_ptr<T> Record(const std::string& event, float delay = 0) {
        auto r = std::make_shared<T>();
        r->eventName = event;
        r->delay = delay;
        return r;
    }
    // Sends an event as an animator would, through the dispatcher on the actor's own object. The
    // speed travels in the state info and becomes the playback speed of a spawned effect.
    static void Send(ActorTriggers* t, const std::string& event, float speed = 1) {
        Zemble::AnimatorStateInfo info;
        info.speedMultiplier = speed;
        t->GetComponent<AnimatorEventDispatcher>()->DispatchEvent(event, "", info);
    }
};

TEST_F(ActorTriggersTest, RecordsAnswerInWiringOrderAndTickInTheirOwnOrder) {
    std::vector<std::string> journal;
    // One probe per kind slot, each on the same event; kinds are wired effects..footsteps but
    // ticked FOVs, fades, effects, halts, sounds, shakes, footsteps.
    auto* t = Actor([&](ActorTriggers& a) { a.effects.push_back(Record<ActorTriggerEffect>("none")); });
    auto* dispatcher = t->GetComponent<AnimatorEventDispatcher>();
    ASSERT_NE(dispatcher, nullptr) << "a dispatcher is added when there is none";
    std::vector<std::shared_ptr<Probe>> probes;
    for (const char* label : {"a", "b"}) {
        auto p = std::make_shared<Probe>(journal, label);
        p->eventName = "Hit";
        // Wired by hand, since a probe belongs to none of the component's typed lists. The order
        // of these calls is the order of the answers.
        p->Init(t, dispatcher, t);
        probes.push_back(p);
    }
    auto target = GameObject::Create("Victim");
    // Set after the probes were wired, so the target has to reach records that already exist.
    t->SetTarget(target->transform());
    Send(t, "Hit");
    Send(t, "hit");  // names are exact
    EXPECT_EQ(journal, (std::vector<std::string>{"fire a at Victim", "fire b at Victim"}));

    // A new target reaches the records already wired, and a record wired after it (a new
    // event's group) starts with it.
    journal.clear();
    auto other = GameObject::Create("Other");
    t->SetTarget(other->transform());
    auto late = std::make_shared<Probe>(journal, "c");
    late->eventName = "Cast";
    late->Init(t, dispatcher, t);
    Send(t, "Hit");
    Send(t, "Cast");
    EXPECT_EQ(journal, (std::vector<std::string>{"fire a at Other", "fire b at Other", "fire c at Other"}));
    // Taken away again so that the later checks deal with the first two probes alone.
    late->Release();
    t->SetTarget(target->transform());

    journal.clear();
    // Switching a record off silences both its events and its ticks, while its neighbour on the
    // same event carries on.
    probes[0]->SetEnalbed(false);
    Send(t, "Hit");
    probes[0]->Tick();
    probes[1]->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"fire b at Victim", "tick b"}));

    // A released record no longer answers; once the component has gone, the records it wired
    // (still held here) answer nothing and the dispatcher can still dispatch.
    journal.clear();
    // Being switched off is reversible: probe "a" answers again, while the released "b" stays
    // silent although it was enabled.
    probes[0]->SetEnalbed(true);
    probes[1]->Release();
    Send(t, "Hit");
    EXPECT_EQ(journal, std::vector<std::string>{"fire a at Victim"});
    // Only the triggers component is destroyed below. Its object and the dispatcher live on, and
    // the dispatcher must be left without links into the component that has gone.
    Ref<AnimatorEventDispatcher> kept(dispatcher);
    Zemble::Object::DestroyImmediate(t);
    journal.clear();
    kept->DispatchEvent("Hit", "", Zemble::AnimatorStateInfo());
    EXPECT_TRUE(journal.empty());
    // Drops the records while the component that wired them no longer exists, so their clean-up
    // must not reach back to it.
    probes.clear();
}

// Many records on one event (more than the group holds in place): order is kept, and records
// that leave before or during a walk are skipped from then on, also past the first few.
TEST_F(ActorTriggersTest, ManyRecordsOnOneEventKeepTheirOrderWhenSomeLeave) {
    std::vector<std::string> journal;
    // No records are filled in; the nine probes and the leaver are wired by hand onto one event.
    auto* t = Actor([&](ActorTriggers&) {});
    auto* dispatcher = t->GetComponent<AnimatorEventDispatcher>();
    std::vector<std::shared_ptr<Probe>> probes;
    for (int i = 0; i < 9; ++i) {
        auto p = std::make_shared<Probe>(journal, std::to_string(i));
        p->eventName = "Hit";
        p->Init(t, dispatcher, t);
        probes.push_back(p);
    }
    // A record that sends another one away while the walk runs.
    class Leaver : public ActorTriggerBase {
    public:
        // Shares ownership of the probe, so releasing it unhooks the record but does not destroy
        // it in the middle of a walk.
        explicit Leaver(std::shared_ptr<Probe> other) : other_(std::move(other)) {}
        void Fire(Zemble::Transform*, Zemble::Transform*, const Zemble::AnimatorStateInfo&) override { other_->Release(); }

    private:
        std::shared_ptr<Probe> other_;
    };
    auto leaver = std::make_shared<Leaver>(probes[7]);
    leaver->eventName = "Hit";
    // Wired after the nine probes, so it is the last to fire. In the first walk probe 7 has
    // therefore been journalled already, and its absence shows from the second walk on.
    leaver->Init(t, dispatcher, t);
    // Probe 1 leaves before the walk; the leaver answers last, when probe 7 has already answered.
    probes[1]->Release();
    Send(t, "Hit");
    EXPECT_EQ(journal, (std::vector<std::string>{"fire 0", "fire 2", "fire 3", "fire 4", "fire 5", "fire 6", "fire 7",
                                                 "fire 8"}));
    journal.clear();
    Send(t, "Hit");
    EXPECT_EQ(journal, (std::vector<std::string>{"fire 0", "fire 2", "fire 3", "fire 4", "fire 5", "fire 6", "fire 8"}))
        << "the record sent away by the leaver stays away";
    // Wired again, a record answers after the others.
    probes[1]->Init(t, dispatcher, t);
    // Releasing gives up the old place in the order: probe 1 comes back behind 8, not between 0
    // and 2.
    journal.clear();
    Send(t, "Hit");
    EXPECT_EQ(journal, (std::vector<std::string>{"fire 0", "fire 2", "fire 3", "fire 4", "fire 5", "fire 6", "fire 8",
                                                 "fire 1"}));
    // The actor may outlive this function but the journal does not, so the hand-wired records are
    // unhooked before it ends.
    for (auto& p : probes) p->Release();
    leaver->Release();
}

TEST_F(ActorTriggersTest, SwitchesFollowTheirKindsAndAnEqualValueChangesNothing) {
    auto* t = Actor([&](ActorTriggers& a) {
        a.SetEnableHalt(false);  // before waking: halts are wired switched off
        a.halts = {Record<ActorTriggerHalt>("Hit"), Record<ActorTriggerHalt>("Hit")};
        a.effects = {Record<ActorTriggerEffect>("Hit")};
        a.sounds = {Record<ActorTriggerSound>("Hit")};
    });
    // The switch was turned off before the actor woke, and wiring carries that over to the halt
    // records.
    EXPECT_FALSE(t->halts[0]->Enalbed());
    EXPECT_FALSE(t->halts[1]->Enalbed());
    EXPECT_TRUE(t->effects[0]->Enalbed()) << "effect records keep their own switch when wired";

    // Makes one record differ from its kind's switch. Setting the switch to the value it already
    // has must keep that difference, while a real change writes to all records of the kind.
    t->halts[1]->SetEnalbed(true);
    t->SetEnableHalt(false);  // equal: records untouched
    EXPECT_TRUE(t->halts[1]->Enalbed());
    t->SetEnableHalt(true);
    EXPECT_TRUE(t->halts[0]->Enalbed());
    t->SetEnableEffect(false);
    EXPECT_FALSE(t->effects[0]->Enalbed());
}

TEST_F(ActorTriggersTest, ADelayedRecordActsOnlyWhileItsActorIsActive) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivated at 0.1 s" : "left active");
        auto halt = Record<ActorTriggerHalt>("Hit", 0.3f);
        // Long enough for a halt that has started to be still running at the check, so that the
        // time scale shows whether it began.
        halt->haltTime = 10;
        halt->slowDown = 0.5f;
        auto* t = Actor([&](ActorTriggers& a) { a.halts = {halt}; });
        Ref<GameObject> go(t->gameObject());
        Send(t, "Hit");
        EXPECT_EQ(Zemble::Time::timeScale(), 1) << "not before the delay";
        frames.StepSeconds(0.1, 0.05);
        if (deactivate) go->SetActive(false);
        // Takes the total to 0.45 s, past the delay of 0.3 s. An actor that was deactivated at 0.1
        // s must have lost the pending halt by then.
        frames.StepSeconds(0.35, 0.05);
        EXPECT_EQ(Zemble::Time::timeScale(), deactivate ? 1.0f : 0.5f);
        // The halt of 10 s has not ended, so the scale is put back by hand before the next round
        // expects 1.
        Zemble::Time::SetTimeScale(1);
        Zemble::Object::Destroy(go.get());
        frames.Step();
    }
}

TEST_F(ActorTriggersTest, AHaltSlowsTimeForItsRealDurationAndEndsWhenSwitchedOffOrDisabled) {
    auto halt = Record<ActorTriggerHalt>("Hit");
    halt->haltTime = 0.1f;
    halt->slowDown = 0.05f;
    auto* t = Actor([&](ActorTriggers& a) { a.halts = {halt}; });
    Ref<ActorTriggers> ref(t);
    Send(t, "Hit");
    EXPECT_FLOAT_EQ(Zemble::Time::timeScale(), 0.05f);
    frames.Step(4, 0.02);  // 0.08 s of real time
    EXPECT_FLOAT_EQ(Zemble::Time::timeScale(), 0.05f);
    // Now 0.12 s of real time have passed, more than the 0.1 s set. Counted in slowed time it
    // would be 0.12 * 0.05 = 0.006 s and the halt would still be on.
    frames.Step(2, 0.02);
    EXPECT_EQ(Zemble::Time::timeScale(), 1);
    EXPECT_EQ(halt->LeftTime(), -1);

    Send(t, "Hit");
    // Ending through the switch has to restore the scale at once and return the remaining time to
    // -1, its idle value; no frame is stepped in between.
    t->SetEnableHalt(false);  // switched off mid-halt: ends it
    EXPECT_EQ(Zemble::Time::timeScale(), 1);
    EXPECT_EQ(halt->LeftTime(), -1);

    t->SetEnableHalt(true);
    Send(t, "Hit");
    // The third way for a halt to end. No more ticks can be relied on to finish it, so disabling
    // has to restore the scale itself.
    ref->SetEnabled(false);
    EXPECT_EQ(Zemble::Time::timeScale(), 1) << "disabling the component restores the time scale";
}

TEST_F(ActorTriggersTest, EffectPlacementFollowsTheRecordSettings) {
    // One row of the placement table: the record's settings first, then the pose expected, and
    // whether the effect hangs under its reference.
    struct Case {
        const char* what;
        bool atTarget, attach, rotation, node;
        Vector3 position;
        Quaternion rotationWanted;
        bool parentedToReference;
    };
    const Quaternion nodeRot = Quaternion::Euler(0, 90, 0);
    // The actor stands at (1, 0, 0) and the node 2 above it, so placement at the node means (1, 2,
    // 0). In the last row the way from the node to the victim is (4, -2, 5), but the effect faces
    // along (4, 0, 5): height is left out, so it stays upright. With one object as both ends that
    // vector is zero and the rotation stays identity.
    const Case cases[] = {
        {"at the source, world placement", false, false, false, false, {1, 0, 0}, Quaternion::identity, false},
        {"at the node", false, false, false, true, {1, 2, 0}, nodeRot, false},
        {"at the target", true, false, false, true, {5, 0, 5}, Quaternion::identity, false},
        {"attached without rotation", false, true, false, true, {1, 2, 0}, nodeRot, true},
        {"attached, rotated, source is deliverer and reference: zero vector", false, true, true, false, {1, 0, 0},
         Quaternion::identity, true},
        {"attached at the target, facing away from the node", true, true, true, true, {5, 0, 5},
         Quaternion::LookRotation(Vector3(4, 0, 5)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* victim = GameObject::Create("Victim");
        victim->transform()->SetPosition({5, 0, 5});
        auto fx = Record<ActorTriggerEffect>("Hit");
        fx->effectAsset = actors_test::Fx("Hit");
        fx->playAtTarget = c.atTarget;
        fx->isAttach = c.attach;
        fx->isRotation = c.rotation;
        auto* t = Actor([&](ActorTriggers& a) { a.effects = {fx}; });
        t->gameObject()->SetLayer(7);
        t->transform()->SetPosition({1, 0, 0});
        GameObject* node = GameObject::Create("Node");
        // The argument false keeps local values as they are, and the local pose set next puts the
        // node above the actor.
        node->transform()->SetParent(t->transform(), false);
        node->transform()->SetLocalPosition({0, 2, 0});
        node->transform()->SetLocalRotation(nodeRot);
        if (c.node) fx->referenceNode = Ref<Zemble::Transform>(node->transform());
        t->SetTarget(victim->transform());
        Send(t, "Hit", 2.0f);
        // The effect is loaded from the bundle and so appears some frames later. Waiting stops at
        // the frame that brings it, before it begins to play, which the Pending check below
        // depends on.
        ASSERT_TRUE(Until([&] { return !fx->Effects().empty(); }));
        EffectControl* effect = fx->Effects().front().get();
        Zemble::Transform* e = effect->transform();
        EXPECT_NEAR((e->position() - c.position).magnitude(), 0, 1e-4);
        EXPECT_NEAR(Quaternion::Angle(e->rotation(), c.rotationWanted), 0, 0.05f);
        // Repeats the choice of reference: the target wins when asked for, then the node, then the
        // actor itself.
        Zemble::Transform* reference = c.atTarget ? victim->transform() : (c.node ? node->transform() : t->transform());
        // Works both ways: an effect that is not attached must not hang under its reference
        // either.
        EXPECT_EQ(e->parent() == reference, c.parentedToReference);
        EXPECT_EQ(effect->gameObject()->layer(), 7);
        EXPECT_FLOAT_EQ(effect->PlaybackSpeed(), 2.0f);
        EXPECT_EQ(effect->state(), EffectControl::PlayState::Pending);
        Zemble::Object::Destroy(t->gameObject());
        Zemble::Object::Destroy(victim);
        frames.Step();
    }
}

TEST_F(ActorTriggersTest, TheStopEventStopsEffectsEvenWhileDisabledAndFinishedOnesGoBack) {
    auto fx = Record<ActorTriggerEffect>("Hit");
    fx->effectAsset = actors_test::Fx("Hit");
    fx->stopEvent = "Stop";
    auto* t = Actor([&](ActorTriggers& a) { a.effects = {fx}; });
    Send(t, "Hit");
    ASSERT_TRUE(Until([&] { return !fx->Effects().empty(); }));
    Ref<EffectControl> effect = fx->Effects().front();
    // One frame takes the new effect from Pending to Playing.
    frames.Step();
    EXPECT_EQ(effect->state(), EffectControl::PlayState::Playing);
    // The switch blocks new effects, but the stop event has to get through, or effects already
    // running could not be ended by the animation.
    t->SetEnableEffect(false);
    Send(t, "Hit");  // ignored
    Send(t, "Stop");
    EXPECT_EQ(effect->state(), EffectControl::PlayState::Fadeouting);
    frames.StepSeconds(6.5, 0.1);  // duration 5 + fade-out 1 from its reset
    EXPECT_TRUE(fx->Effects().empty());
    // The object still exists after it was given back; it is merely switched off and waits in the
    // pool.
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "given back to the pool";
    EXPECT_EQ(Lent(), 0u);
}

// A null message in the table marks a case that has to stay silent: a target that is not set is a
// normal state and no fault in the data.
TEST_F(ActorTriggersTest, EffectFailuresWarnOnceAndLeaveNothingLent) {
    struct Case {
        const char* what;
        Takrel::AssetID asset;
        bool atTarget;
        const char* message;
    } cases[] = {
        {"no asset", AssetID::Empty, false, "Missing effect trigger's prefab."},
        {"at a missing target", actors_test::Fx("Hit"), true, nullptr},
        {"no EffectControl", actors_test::Fx("Bare"), false, "The prefab fx/common: Bare.prefab does not has EffectControl."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fx = Record<ActorTriggerEffect>("Hit");
        fx->effectAsset = c.asset;
        fx->playAtTarget = c.atTarget;
        auto* t = Actor([&](ActorTriggers& a) { a.effects = {fx}; });
        // Remembers the length of the log so that this round is compared with its own lines,
        // narrowed further to those of the effect trigger.
        size_t before = log->Lines().size();
        Send(t, "Hit");
        // The missing component is noticed only after the prefab has loaded. The result is not
        // checked here, since the exact comparison below also fails when the message is absent.
        if (c.message) Until([&] { return log->Contains(c.message); });
        // Gives a repeated warning, or one in the silent case, time to show up.
        frames.Step(5);
        auto lines = log->Lines();
        std::vector<std::string> added;
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i].module == "ActorTriggerEffect") added.push_back(lines[i].message);
        if (c.message)
            EXPECT_EQ(added, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(added.empty());
        EXPECT_EQ(Lent(), 0u) << "an instance without EffectControl goes back to the pool";
        Zemble::Object::Destroy(t->gameObject());
        frames.Step();
    }
}

TEST_F(ActorTriggersTest, SoundsOfActorsWithoutAControllerAreNotTheMainRole) {
    auto sound = Record<ActorTriggerSound>("Hit");
    auto* t = Actor([&](ActorTriggers& a) { a.sounds = {sound}; });
    // No asset is set yet, which is reported within the dispatch.
    Send(t, "Hit");
    EXPECT_TRUE(log->Contains("Missing audio trigger's prefab."));
    sound->audioAsset = AssetID("fx/common", "Hit.prefab");  // no audio item: loaded as nothing
    ActorTriggerSound::ResetSoundCount();
    Send(t, "Hit");
    frames.Step(5);
    // A load that yields no audio item must leave no trace in the count, or it would take up one
    // of the few places for other actors' sounds.
    EXPECT_EQ(ActorTriggerSound::CurSoundCount(), 0);
}

TEST_F(ActorTriggersTest, AFootstepPutsDustAtTheFootAndAPrintOnTheWalkableGround) {
    // The ground takes its layer from GameLayers::Walkable(), so the name is given to layer 8
    // before that is asked.
    Zemble::LayerMask::SetLayerName(8, "Walkable");
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(GameLayers::Walkable());
    ground->transform()->SetPosition({0, -0.5f, 0});
    // A box 1 high, centred at -0.5, has its top at height 0.
    ground->AddComponent<Zemble::BoxCollider>()->SetSize({10, 1, 10});
    auto* print = Footprint::New();
    print->material = Zemble::Material::Create(Zemble::Shader::Create("Takrel/Footprint"));
    print->material->SetName("Step");
    GameObject* dustTemplate = GameObject::CreateTemplate("Dust");
    auto* dust = dustTemplate->AddComponent<EffectControl>();
    for (bool withFoot : {true, false}) {
        SCOPED_TRACE(withFoot ? "with a foot" : "without a foot: nothing but the sound");
        auto step = Record<ActorTriggerFootstep>("Step");
        step->footprint = Ref<Footprint>(print);
        step->footsetpDust = Ref<EffectControl>(dust);
        auto* t = Actor([&](ActorTriggers& a) { a.footsteps = {step}; });
        t->gameObject()->SetLayer(6);
        GameObject* foot = GameObject::Create("Foot");
        foot->transform()->SetParent(t->transform(), false);
        // The actor stays at the origin, so the foot is at (1, 1, 0) in the world, above the
        // ground and away from the actor's own position.
        foot->transform()->SetLocalPosition({1, 1, 0});
        if (withFoot) step->footNode = Ref<Zemble::Transform>(foot->transform());
        // The print mesh belongs to the material and lasts over both rounds, so new prints are
        // counted against the index found here. In the first round there is no mesh yet, which
        // counts as 0.
        auto* before = FootprintManager::Instance().MeshOf(print->material.get());
        const int printsBefore = before ? before->footprintIndex() : 0;
        Send(t, "Step");
        // The dust is a direct reference to a template and needs no loading, so it is lent as soon
        // as the event has been sent.
        EXPECT_EQ(Lent(), withFoot ? 1u : 0u);
        auto* mesh = FootprintManager::Instance().MeshOf(print->material.get());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->footprintIndex(), printsBefore + (withFoot ? 1 : 0));
        if (withFoot) {
            // The print is lifted 0.02 above the ground's top at 0, while the foot itself is at
            // height 1.
            EXPECT_NEAR(mesh->mesh()->vertices()[0].y, 0.02f, 1e-4) << "put on the ground below the foot";
            // The search may also return the template, so that is left out. What counts is an
            // instance on the actor's layer 6 at the foot.
            auto spawned = Zemble::Object::FindObjectsOfType<EffectControl>();
            bool placed = false;
            for (auto* e : spawned)
                if (e != dust && e->gameObject()->layer() == 6 && (e->transform()->position() - Vector3(1, 1, 0)).magnitude() < 1e-4)
                    placed = true;
            EXPECT_TRUE(placed) << "dust at the foot, on the actor's layer";
            frames.StepSeconds(7, 0.1);
            EXPECT_EQ(Lent(), 0u);
        }
        Zemble::Object::Destroy(t->gameObject());
        frames.Step();
    }
}

class SceneFadeTest : public ActorTriggersTest {
protected:
    // Builds what a fade changes: a main camera with fog, and a scene root that gathers the
    // renderers below it. The base set-up runs first because it frees the fade lock.
    void SetUp() override {
        ActorTriggersTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Zemble::Camera>();
        fog = Ref<VerticalFog>(cam->AddComponent<VerticalFog>());
        fog->SetColor({0.2f, 0.4f, 0.6f, 1});
        GameObject* root = GameObject::Create("Scene");
        // Woken only when the rock with its wrapper is in place, so the scene root finds it.
        root->SetActive(false);
        root->AddComponent<Vesk::Rendering::SceneRenderers>();
        GameObject* rock = GameObject::Create("Rock");
        rock->transform()->SetParent(root->transform(), false);
        rock->AddComponent<Zemble::MeshRenderer>();
        wrapper = Ref<TakrelRenderer>(rock->AddComponent<TakrelRenderer>());
        root->SetActive(true);
    }
    // Three phases of 0.2 s, each two frames of 0.1 s long, towards black at half alpha. A full
    // fade therefore takes six frames.
    std::shared_ptr<ActorTriggerSceneFade> Fade() {
        auto f = Record<ActorTriggerSceneFade>("Hit");
        f->color = {0, 0, 0, 0.5f};
        f->fadeIn = 0.2f;
        f->hold = 0.2f;
        f->fadeOut = 0.2f;
        return f;
    }
    // Reads the tint from the wrapper's property block, where it is stored as a vector.
    Zemble::Color Tint() {
        Zemble::Vector4 v = wrapper->PropertyBlock()->GetVector("_MainColor");
        return {v.x, v.y, v.z, v.w};
    }
    Ref<VerticalFog> fog;
    Ref<TakrelRenderer> wrapper;
};

TEST_F(SceneFadeTest, PhasesTintTheSceneHoldLockAndRestore) {
    auto fade = Fade();
    auto other = Fade();
    auto* a = Actor([&](ActorTriggers& t) { t.sceneFades = {fade}; }, "A");
    auto* b = Actor([&](ActorTriggers& t) { t.sceneFades = {other}; }, "B");
    Send(a, "Hit");
    EXPECT_TRUE(ActorTriggerSceneFade::IsFading());
    EXPECT_TRUE(wrapper->Keywords().HasKeyword(0));
    EXPECT_TRUE(wrapper->Keywords().HasKeyword(1));
    Send(b, "Hit");
    // The second fade is refused, not queued: its time stays at the idle value -1, and a new event
    // is needed once the first has ended.
    EXPECT_EQ(other->FadeInTime(), -1) << "one scene fade at a time";

    frames.Step(1, 0.1);  // half-way into the fade-in
    // Half-way from white to {0, 0, 0, 0.5}: red is 1 - 0.5 = 0.5 and alpha is 1 - 0.5 * 0.5 =
    // 0.75.
    EXPECT_NEAR(Tint().r, 0.5f, 1e-4);
    EXPECT_NEAR(Tint().a, 0.75f, 1e-4);
    frames.Step(1, 0.1);
    EXPECT_NEAR(Tint().r, 0.0f, 1e-4);
    EXPECT_EQ(fade->FadeInTime(), -1);
    // The fog goes along with the tint and has reached black by the end of the fade-in.
    EXPECT_NEAR(fog->Color().r, 0.0f, 1e-4);
    frames.Step(1, 0.1);
    // The hold starts on the frame after the fade-in: 0.2 - 0.1 s are left after one frame and
    // none after the next.
    EXPECT_NEAR(fade->HoldTime(), 0.1f, 1e-4);
    frames.Step(1, 0.1);
    EXPECT_EQ(fade->HoldTime(), -1);
    frames.Step(1, 0.1);  // fade-out half-way, from the current tint
    EXPECT_NEAR(Tint().r, 0.5f, 1e-4);
    // The sixth frame ends the fade-out. The lock, the keyword and the fog have to be back by
    // then.
    frames.Step(1, 0.1);
    EXPECT_FALSE(ActorTriggerSceneFade::IsFading());
    EXPECT_FALSE(wrapper->Keywords().HasKeyword(0));
    EXPECT_NEAR(fog->Color().b, 0.6f, 1e-5) << "fog colour restored";
    Send(b, "Hit");
    EXPECT_TRUE(ActorTriggerSceneFade::IsFading()) << "the lock is free again";
}

TEST_F(SceneFadeTest, AFadeWhoseTriggersGoAwayMidFadeEnds) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        // Held here as well as by the actor, so the record can still be asked about its state
        // after the actor was destroyed.
        auto fade = Fade();
        auto* a = Actor([&](ActorTriggers& t) { t.sceneFades = {fade}; });
        Send(a, "Hit");
        // Stops in the middle of the fade-in, when the tint and the fog have both left their
        // starting values.
        frames.Step(1, 0.1);
        if (destroy)
            Zemble::Object::DestroyImmediate(a->gameObject());
        else
            a->SetEnabled(false);
        // Nothing is stepped after the actor went or was disabled, so the clean-up has to happen
        // within that call. A lock left behind would block later fades of every actor.
        EXPECT_FALSE(ActorTriggerSceneFade::IsFading());
        EXPECT_FALSE(fade->IsRunning());
        EXPECT_FALSE(wrapper->Keywords().HasKeyword(0));
        EXPECT_FALSE(wrapper->Keywords().HasKeyword(1));
        EXPECT_NEAR(fog->Color().g, 0.4f, 1e-5);
        // The property is removed and not just set back to white, so the material's own colour
        // applies again.
        EXPECT_FALSE(wrapper->PropertyBlock()->HasProperty("_MainColor")) << "tints cleared";
        if (!destroy) Zemble::Object::Destroy(a->gameObject());
        frames.Step();
    }
}

} // namespace

// Sound triggers over real audio items: a one-second clip packed into a shipped bundle.
#include <sndfile.h>

#include <cmath>

#include "framework/assets/ScriptableAudioItemLoader.h"
#include "framework/assets/ScriptablePool.h"
#include "framework/core/AudioManager.h"

namespace {

// Writes a quiet mono tone and returns the file's bytes, ready to go into a shipped bundle. 1000
// samples at 1000 a second last one second, the length the sound test builds on.
std::string ToneWav(const assets_test::fs::path& dir) {
    auto path = dir / "tone.wav";
    SF_INFO info{};
    info.samplerate = 1000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<float> data(1000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = 0.25f * std::sin(static_cast<float>(i) * 0.1f);
    if (file) {
        // Counts frames, not single values; with one channel the two are the same.
        sf_writef_float(file, data.data(), static_cast<sf_count_t>(data.size()));
        // The WAV header gets its final sizes on closing, so the file is read back only after
        // this.
        sf_close(file);
    }
    return assets_test::ReadText(path);
}

class SoundTriggerTest : public assets_test::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        assets_test::SourceStore s;
        s.bundles["audio/sfx"] = {"Assets/Audio/HitClip.wav", "Assets/Audio/Hit.asset"};
        s.files["Assets/Audio/HitClip.wav"] = ToneWav(root);
        // The item refers to the clip by its path in the store, so both have to be in the same
        // shipped set. The trigger asks for this item as "Hit", without the extension.
        s.files["Assets/Audio/Hit.asset"] = R"({"type": "AudioItem", "fields": {
            "subItems": [{"audioClip": {"asset": "Assets/Audio/HitClip.wav", "type": "AudioClip"}}]}})";
        Ship(s);
        StartPipeline();
        ScriptablePool::Instance().Reset();
        // Lets the audio manager find its items through the asset pools. It is a process-wide
        // hook, so tear-down takes it out again.
        ScriptableAudioItemLoader::Install();
        ActorTriggerSound::ResetSoundCount();
    }
    void TearDown() override {
        // The manager is destroyed before the pools and the asset set-up go, since its playing
        // sounds use clips that came from them.
        if (AudioManager::InstanceExisted()) Zemble::Object::DestroyImmediate(AudioManager::Instance()->gameObject());
        AudioManager::SetItemLoader(nullptr);
        ScriptablePool::Instance().Reset();
        ActorTriggerSound::ResetSoundCount();
        AssetsTest::TearDown();
    }
    // Adding a controller is enough to make the actor the main role, because a new controller
    // starts with that flag on.
    AnimatorEventDispatcher* Actor(bool mainRole) {
        GameObject* go = GameObject::Create("Actor");
        go->SetActive(false);
        auto* triggers = go->AddComponent<ActorTriggers>();
        auto sound = std::make_shared<ActorTriggerSound>();
        sound->eventName = "Hit";
        sound->audioAsset = AssetID("audio/sfx", "Hit");
        triggers->sounds = {sound};
        if (mainRole) go->AddComponent<ActorController>();
        go->SetActive(true);
        return go->GetComponent<AnimatorEventDispatcher>();
    }
    // The manager need not exist before the first sound, and counts as nothing playing until then.
    static size_t Playing() { return AudioManager::InstanceExisted() ? AudioManager::Instance()->Controllers().size() : 0; }
};

TEST_F(SoundTriggerTest, AThirdSoundOfOtherActorsIsDroppedButTheMainRoleAlwaysPlays) {
    std::vector<AnimatorEventDispatcher*> others{Actor(false), Actor(false), Actor(false)};
    others[0]->DispatchEvent("Hit", "", {});
    others[1]->DispatchEvent("Hit", "", {});
    // The sounds have to load before they are counted. Sending the third event earlier could find
    // a count below two and let that sound through.
    ASSERT_TRUE(StepUntil([] { return ActorTriggerSound::CurSoundCount() == 2; }));
    others[2]->DispatchEvent("Hit", "", {});
    // Three frames give the third sound time to appear if it had been let through.
    frames.Step(3);
    EXPECT_EQ(ActorTriggerSound::CurSoundCount(), 2);
    EXPECT_EQ(Playing(), 2u) << "the third is dropped";

    Actor(true)->DispatchEvent("Hit", "", {});
    // The count still stands at its limit of two, so a third playing sound shows that the main
    // role is not held to it.
    ASSERT_TRUE(StepUntil([] { return Playing() == 3; }));
    EXPECT_EQ(ActorTriggerSound::CurSoundCount(), 2) << "the main role's sound is not counted";

    // Longer than the clip of one second, so both counted sounds have ended and given their places
    // back.
    frames.StepSeconds(1.5, 0.1);
    EXPECT_EQ(ActorTriggerSound::CurSoundCount(), 0) << "counted until the sound has finished";
}

} // namespace
