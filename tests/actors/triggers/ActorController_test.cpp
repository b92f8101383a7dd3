// The actor controller's shows over real pooled templates: rows, hit timing, the random
// split, the effect switch, a destroyed controller, and the projectiles it launches.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "ActorFxFixture.h"
#include "actors/AnimatorEventDispatcher.h"
#include "actors/components/EffectControl.h"
#include "actors/components/ProjectileMulitiply.h"
#include "actors/components/ProjectileSingle.h"
#include "actors/triggers/ActorController.h"
#include "actors/triggers/ActorTriggers.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/physics/BoxCollider.h"
#include "framework/core/GameLayers.h"

using namespace Takrel;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Vector3;

// Stands for the game's start-up object, known by its registered type name.
class GameRoot : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GameRoot, Zemble::ScriptBehaviour)
};
ZEMBLE_REGISTER_COMPONENT(GameRoot)

namespace {

class ActorControllerTest : public actors_test::FxTest {
protected:
    // Builds a caster that is woken once its components are in place. Leaving out the triggers
    // gives a controller that has no effect switch to ask.
    ActorController* Controller(bool withTriggers = true) {
        GameObject* go = GameObject::Create("Caster");
        // Kept inactive while components are added, so the controller wakes with the triggers
        // already beside it.
        go->SetActive(false);
        if (withTriggers) go->AddComponent<ActorTriggers>();
        auto* c = go->AddComponent<ActorController>();
        go->SetActive(true);
        return c;
    }
    // Builds a row for the action "Slash". The intervals are one string of seconds parted by '|',
    // passed on unparsed so that tests can also hand over malformed text.
    static ActorController::HurtData Hurt(int hits, std::string intervals) {
        ActorController::HurtData row;
        row.Action = "Slash";
        row.HitCount = hits;
        row.HitInterval = std::move(intervals);
        return row;
    }
    // Created with the fixture object, which is before SetUp runs, so it must not rely on anything
    // SetUp prepares.
    GameObject* victim = GameObject::Create("Victim");
};

// With no matching row the callbacks run inside the call; no frame is stepped here. A projectile
// accepts a null callback, while the two hurt calls throw on one even though there is no row to
// play.
TEST_F(ActorControllerTest, NoRowAnswersAtOnce) {
    auto* c = Controller();
    int hited = 0, perHit = 0;
    std::vector<float> shares;
    c->PlayProjectile("None", victim->transform(), victim->transform(), [&] { ++hited; });
    c->PlayProjectile("None", victim->transform(), victim->transform(), nullptr);
    c->PlayHurtShow("None", victim->transform(), victim->transform(), [&] { ++perHit; });
    c->PlayHurt("None", [&](float s) { shares.push_back(s); });
    EXPECT_EQ(hited, 1);
    EXPECT_EQ(perHit, 1);
    // Without a row to split, the whole share of 1 goes to a single call.
    EXPECT_EQ(shares, std::vector<float>{1.0f});
    EXPECT_THROW(c->PlayHurtShow("None", nullptr, nullptr, nullptr), Zemble::ArgumentNullException);
    EXPECT_THROW(c->PlayHurt("None", nullptr), Zemble::ArgumentNullException);
}

TEST_F(ActorControllerTest, HitsComeAtTheirIntervalsWithTheirEffects) {
    for (bool withEffect : {false, true}) {
        SCOPED_TRACE(withEffect ? "with a hit effect" : "without");
        auto* c = Controller();
        // The first hit comes without a wait, and the first two values are the gaps that follow
        // it. The third value has no later hit to delay, so only two gaps are measured below.
        auto row = Hurt(3, "0.1|0.2|0.3");
        if (withEffect) row.HitEffect = actors_test::Fx("Hit");
        c->hurts = {row};
        std::vector<double> times;
        c->PlayHurtShow("Slash", victim->transform(), victim->transform(), [&] { times.push_back(Zemble::Time::timeAsDouble()); });
        ASSERT_TRUE(Until([&] { return times.size() == 3; }, 0.01));
        ASSERT_EQ(times.size(), 3u);
        // The clock moves in steps of 0.01 s, so a hit may come up to one step late; the extra
        // 0.001 covers rounding.
        EXPECT_NEAR(times[1] - times[0], 0.1, 0.011);
        EXPECT_NEAR(times[2] - times[1], 0.2, 0.011);
        if (withEffect) { EXPECT_GE(Lent(), 3u) << "each hit shows its effect"; }
        // The controller goes while its effects are still out, so they have to find their way back
        // to the pool without it.
        Zemble::Object::Destroy(c->gameObject());
        frames.StepSeconds(7, 0.1);
        EXPECT_EQ(Lent(), 0u) << "finished effects go back to the pool";
    }
}

TEST_F(ActorControllerTest, AMalformedIntervalWaitsNothingAndWarnsOnceNamingTheAction) {
    auto* c = Controller();
    // "0,1" has a comma where a decimal point is needed, "x" is no number and the third value is
    // missing, so all three waits become 0 s.
    c->hurts = {Hurt(3, "0,1|x")};
    int hits = 0;
    c->PlayHurtShow("Slash", victim->transform(), victim->transform(), [&] { ++hits; });
    // The first hit comes within the call and the other two on one frame each, which makes three
    // after two steps.
    frames.Step(2);  // a wait of 0 s ends at the next frame
    EXPECT_EQ(hits, 3) << "unreadable and missing waits are 0 s";
    // Two values are unreadable, yet the row warns a single time.
    EXPECT_EQ(logs.Count("HitInterval"), 1);
    EXPECT_TRUE(logs.Contains("Slash"));
    // Well-formed text may use an exponent: "1e-1" reads as 0.1.
    EXPECT_EQ(ActorController::ParseIntervals("A", "0.25|1e-1", 2), (std::vector<float>{0.25f, 0.1f}));
}

TEST_F(ActorControllerTest, PlayHurtSplitsOneOverTheHitsWithSeededDraws) {
    auto* c = Controller();
    c->hurts = {Hurt(4, "0.1|0.1|0.1|0.1")};
    // Takes the four numbers the controller is about to draw, then seeds again so that it draws
    // the same ones. Another draw from this generator in between would shift the sequence and
    // break the comparison.
    Zemble::Random::InitState(42);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(Zemble::Random::Range(10, 99));
    Zemble::Random::InitState(42);
    std::vector<float> shares;
    c->PlayHurt("Slash", [&](float s) { shares.push_back(s); });
    // The hits fall at about 0, 0.1, 0.2 and 0.3 s, so half a second covers them.
    frames.StepSeconds(0.5, 0.05);
    ASSERT_EQ(shares.size(), 4u);
    float total = static_cast<float>(std::accumulate(draws.begin(), draws.end(), 0));
    // Each share is its draw over the sum of the draws: 20, 30, 40 and 10 would give 0.2, 0.3, 0.4
    // and 0.1. The shares therefore add up to 1.
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(shares[i], draws[i] / total);
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0f), 1.0f, 1e-5);

    // A single hit is its own total, so its share is exactly 1 whatever was drawn, and it arrives
    // without a frame being stepped.
    c->hurts = {Hurt(1, "0")};
    shares.clear();
    c->PlayHurt("Slash", [&](float s) { shares.push_back(s); });
    EXPECT_EQ(shares, std::vector<float>{1.0f});
}

TEST_F(ActorControllerTest, ADestroyedControllerStopsTheSplit) {
    auto* c = Controller();
    c->hurts = {Hurt(3, "0.2|0.2|0.2")};
    int calls = 0;
    c->PlayHurt("Slash", [&](float) { ++calls; });
    // The first share is given within the call. The other two would follow at about 0.2 and 0.4 s,
    // inside the second stepped after the destruction.
    EXPECT_EQ(calls, 1);
    Zemble::Object::Destroy(c->gameObject());
    frames.StepSeconds(1, 0.05);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActorControllerTest, EffectsSwitchedOffDelayTheHitByHalfASecond) {
    auto* c = Controller();
    ActorController::ProjectileData row;
    row.Action = "Shoot";
    row.Projectile = actors_test::Fx("Arrow");
    c->projectiles = {row};
    c->EnableEffect(false);
    // Starts at -1 so that a callback that does not run fails the timing check below.
    double at = -1;
    c->PlayProjectile("Shoot", nullptr, victim->transform(), [&] { at = Zemble::Time::timeAsDouble(); });
    // No frame has run since the launch, so the clock still shows the launch time.
    double start = Zemble::Time::timeAsDouble();
    frames.StepSeconds(0.6, 0.05);
    // One step of 0.05 s is the most the hit can lag behind the half second; the stepped 0.6 s
    // leave room for it.
    EXPECT_NEAR(at - start, 0.5, 0.051);
    EXPECT_EQ(Lent(), 0u) << "nothing spawned";
}

TEST_F(ActorControllerTest, AProjectileFliesFromTheSecondRowAndComesBack) {
    for (bool withTriggers : {true, false}) {
        SCOPED_TRACE(withTriggers ? "with triggers" : "without triggers: effects count as on");
        auto* c = Controller(withTriggers);
        c->gameObject()->SetLayer(5);
        // Both rows carry the same action, but the first has no projectile. The launch has to pass
        // over it and take the arrow from the second.
        ActorController::ProjectileData empty, arrow;
        empty.Action = arrow.Action = "Shoot";
        arrow.Projectile = actors_test::Fx("Arrow");
        c->projectiles = {empty, arrow};
        // The arrow template flies at 10 units a second without acceleration, so three units take
        // about 0.3 s.
        victim->transform()->SetPosition({0, 0, 3});
        int hited = 0;
        c->PlayProjectile("Shoot", nullptr, victim->transform(), [&] { ++hited; });
        // The arrow comes from a bundle, so some frames may pass before it is lent. Waiting for
        // that first proves that the hit below came from a real flight.
        ASSERT_TRUE(Until([&] { return Lent() == 1; }));
        ASSERT_TRUE(Until([&] { return hited == 1; }));
        // The hit is reported before the arrow is handed back, hence one more frame before the
        // pool is checked.
        frames.Step();
        EXPECT_EQ(Lent(), 0u) << "the projectile goes back once complete";
        Zemble::Object::Destroy(c->gameObject());
        frames.Step();
    }
}

TEST_F(ActorControllerTest, MainRoleMovesTheAreaColliderOnlyOnAChange) {
    auto* c = Controller();
    GameObject* area = GameObject::Create("Area");
    area->SetLayer(9);
    c->areaCollider = Ref<Zemble::Collider>(area->AddComponent<Zemble::BoxCollider>());
    // A new controller already counts as the main role, so this changes nothing and the collider
    // keeps its layer 9. The two real changes after it move the collider to layer 0 and then to
    // the main role's layer.
    c->SetIsMainRole(true);
    EXPECT_EQ(area->layer(), 9);
    c->SetIsMainRole(false);
    EXPECT_EQ(area->layer(), 0);
    c->SetIsMainRole(true);
    EXPECT_EQ(area->layer(), GameLayers::MainRole());

    GameObject* aim = GameObject::Create("Aim");
    // The controller passes its target on to the triggers on the same object.
    c->SetTarget(aim->transform());
    EXPECT_EQ(c->GetComponent<ActorTriggers>()->Target(), aim->transform());
}

TEST_F(ActorControllerTest, TemplatesCarryTablesAndTriggerRecordsAndEachInstanceGetsItsOwn) {
    // Two instances of one template, so that records can be compared between them.
    std::vector<Ref<GameObject>> casters;
    for (int i = 0; i < 2; ++i) {
        auto wait = GameObjectPool::Instance().SpawnAsset(actors_test::Fx("Caster"));
        ASSERT_TRUE(Until([&] { return !wait->keepWaiting(); }));
        casters.emplace_back(wait->Instance());
        ASSERT_TRUE(casters.back());
    }
    auto* c = casters[0]->GetComponent<ActorController>();
    ASSERT_EQ(c->hurts.size(), 1u);
    EXPECT_EQ(c->hurts[0].Action, "Slash");
    EXPECT_EQ(c->hurts[0].HitCount, 2);
    EXPECT_EQ(c->hurts[0].HitInterval, "0.1|0.2");
    // The template stores the position as the number 1, which has to arrive as this enumerator.
    EXPECT_EQ(c->hurts[0].HitPosition, ActorController::HurtPositionEnum::HurtPoint);
    EXPECT_TRUE(c->beHurtAttach);
    auto* a = casters[0]->GetComponent<ActorTriggers>();
    auto* b = casters[1]->GetComponent<ActorTriggers>();
    ASSERT_EQ(a->effects.size(), 1u);
    EXPECT_EQ(a->effects[0]->effectAsset, actors_test::Fx("Hit"));
    EXPECT_FLOAT_EQ(a->effects[0]->delay, 0.2f);
    EXPECT_TRUE(a->effects[0]->isAttach);
    EXPECT_EQ(a->effects[0]->stopEvent, "End");
    ASSERT_EQ(a->halts.size(), 1u);
    EXPECT_NE(a->halts[0], b->halts[0]) << "records are copied, never shared";

    // Fires the first caster's halt alone. The second caster's record staying at -1, the idle
    // value, shows that the two share no running state.
    a->GetComponent<AnimatorEventDispatcher>()->DispatchEvent("Hit", "", {});
    EXPECT_FLOAT_EQ(Zemble::Time::timeScale(), 0.5f);
    EXPECT_GT(a->halts[0]->LeftTime(), 0.0f);
    EXPECT_EQ(b->halts[0]->LeftTime(), -1.0f);
    // The time scale is global and the halt is still running, so it is put back by hand before
    // more frames are stepped.
    Zemble::Time::SetTimeScale(1);
    for (auto& go : casters) GameObjectPool::Instance().Free(go.get(), true);
    frames.Step();
}

class ProjectileTest : public actors_test::FxTest {};

TEST_F(ProjectileTest, ASingleProjectileArrivesInOneStepWhenClose) {
    GameObject* go = GameObject::Create("Arrow");
    auto* p = go->AddComponent<ProjectileSingle>();
    p->speed = 10;
    p->acceleration = 0;
    std::vector<std::string> calls;
    p->Play2({1, 1, 1}, {0, 0, 0.2f}, 0, [&] { calls.push_back("hit"); }, [&] { calls.push_back("complete"); });
    // One step covers 10 * 0.05 = 0.5 units, more than the 0.2 to the target. The projectile must
    // stop on the target exactly, and report the hit before the completion.
    frames.Step(1, 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "complete"}));
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0.2f));
}

TEST_F(ProjectileTest, OffsetsDoNotAccumulateAndAMovingTargetIsFollowed) {
    GameObject* go = GameObject::Create("Arrow");
    auto* p = go->AddComponent<ProjectileSingle>();
    p->speed = 1;
    p->acceleration = 0;
    p->moveYMultiplier = 2;  // curve constant 1: a fixed height of 2 over the straight path
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    bool hit = false;
    p->Play({1, 1, 1}, target->transform(), 0, [&] { hit = true; }, nullptr);
    frames.Step(1, 0.25);
    // The height is the curve value 1 times the multiplier 2. Were it added to the last position
    // instead of the straight path, it would stand at 8 after four frames.
    EXPECT_NEAR(go->transform()->position().y, 2.0f, 1e-5);
    frames.Step(3, 0.25);
    EXPECT_NEAR(go->transform()->position().y, 2.0f, 1e-5) << "offsets are added afresh, not accumulated";
    // The position without offsets moves 1 * 0.25 units a frame, so it has gone one unit along z
    // after four frames.
    EXPECT_NEAR(p->NormalPosition().z, 1.0f, 1e-5);
    // Placed at the height and depth the projectile has reached on its straight path, so the way
    // left is along x.
    target->transform()->SetPosition({10, 0, 1});
    frames.Step(1, 0.25);
    EXPECT_GT(p->NormalPosition().x, 0.0f) << "re-aimed at the moving target";
    EXPECT_FALSE(hit);
}

TEST_F(ProjectileTest, TheHitEffectShowsHereOnlyWithoutAGameAndTheEffectLinkStays) {
    for (bool gameRunning : {false, true}) {
        SCOPED_TRACE(gameRunning ? "a game root without a channel" : "no game root");
        GameObject* root = gameRunning ? GameObject::Create("GameRoot") : nullptr;
        // The presence of this object is what tells a projectile that a game is running; it then
        // leaves the hit effect to the game.
        if (root) root->AddComponent<GameRoot>();
        GameObject* go = GameObject::Create("Arrow");
        auto* effect = go->AddComponent<EffectControl>();
        auto* p = go->AddComponent<ProjectileSingle>();
        GameObject* hitTemplate = GameObject::CreateTemplate("Spark");
        p->hitEffect = Ref<EffectControl>(hitTemplate->AddComponent<EffectControl>());
        // Launched twice on the same object, because a launch must not lose the link to the
        // projectile's own effect.
        for (int launch = 0; launch < 2; ++launch) {
            p->Play2({1, 1, 1}, {0, 0, 0.1f}, 0, [] {}, nullptr);
            EXPECT_EQ(effect->state(), EffectControl::PlayState::Pending) << "each launch restarts the own effect";
            frames.Step();
        }
        // Without a game root, each of the two hits lends one spark; with it, nothing is shown
        // from here.
        EXPECT_EQ(Lent(), gameRunning ? 0u : 2u);
        EXPECT_EQ(p->Effect(), effect);
        frames.StepSeconds(7, 0.1);
        EXPECT_EQ(Lent(), 0u);
        Zemble::Object::Destroy(go);
        if (root) Zemble::Object::Destroy(root);
        frames.Step();
    }
}

TEST_F(ProjectileTest, VolleyDelayBusyLaunchAndEmptyVolley) {
    GameObject* prefab = GameObject::CreateTemplate("Bolt");
    prefab->AddComponent<EffectControl>();
    GameObject* go = GameObject::Create("Volley");
    auto* v = go->AddComponent<ProjectileMulitiply>();
    ProjectileObject entry;
    entry.effectPrefab = Ref<EffectControl>(prefab->GetComponent<EffectControl>());
    entry.delay = 0.5f;
    // No sideways or upward offsets, so the bolt flies straight at the target.
    entry.moveXMultiplier = entry.moveYMultiplier = 0;
    v->projectileObjects = {entry};
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 2});
    std::vector<std::string> calls;
    v->Play({1, 1, 1}, target->transform(), 0, [&] { calls.push_back("hit"); }, [&] { calls.push_back("complete"); });
    // The first launch is still waiting out its delay, so the volley is busy. The new launch gets
    // its callbacks within the call, while the first goes on undisturbed and reports later.
    v->Play({1, 1, 1}, target->transform(), 0, [&] { calls.push_back("hit 2"); }, [&] { calls.push_back("complete 2"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"hit 2", "complete 2"})) << "a busy volley answers the new launch at once";
    // Steps of 0.125 add up exactly in floating point: 0.375 after three and 0.5 after four, so
    // the delay ends on a known frame.
    frames.Step(3, 0.125);
    EXPECT_FALSE(v->projectileObjects[0].Started());
    frames.Step(1, 0.125);
    EXPECT_TRUE(v->projectileObjects[0].Started()) << "spawned when 0.5 s have passed";
    frames.StepSeconds(1, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit 2", "complete 2", "hit", "complete"}));

    auto* empty = GameObject::Create("Empty")->AddComponent<ProjectileMulitiply>();
    calls.clear();
    // With no entries there is nothing to hit, so only the completion comes, and the null target
    // does no harm.
    empty->Play({1, 1, 1}, nullptr, 0, [&] { calls.push_back("hit"); }, [&] { calls.push_back("complete"); });
    frames.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});

    // An entry whose pool gives nothing lands at once with a warning.
    v->projectileObjects[0].effectPrefab = nullptr;
    // The delay of 0.5 s from the part above would otherwise outlast the single frame stepped
    // here.
    v->projectileObjects[0].delay = 0;
    calls.clear();
    v->Play({1, 1, 1}, target->transform(), 0, [&] { calls.push_back("hit"); }, [&] { calls.push_back("complete"); });
    frames.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "complete"}));
    EXPECT_TRUE(logs.Contains("lands at once"));
}

} // namespace

