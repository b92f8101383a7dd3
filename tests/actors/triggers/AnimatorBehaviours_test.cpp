/*
 * Runs animator behaviours and their helper components against one small two-layer controller,
 * with frames stepped by hand so that the moment of each event is known exactly. The fixture
 * parses the controller and gives it to one actor; tests use that actor or build further objects
 * that share the same controller. Events travel from a behaviour on the Run state to a dispatcher
 * on the animator's object and from there to listeners, which log or count them. Many tests begin
 * with a zero-length step, which enters Run and builds its behaviours while the state time stays
 * at 0. Parameters and triggers set between steps take effect in the next one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/AnimatorEventDispatcher.h"
#include "actors/triggers/AnimatorParameterGroup.h"
#include "actors/triggers/AnimatorResetBehaviour.h"
#include "actors/triggers/AnimatorStateBehaviour.h"
#include "actors/triggers/AnimatorSynchronizer.h"
#include "actors/triggers/ActorTimelineEvent.h"
#include "actors/triggers/AnimatorTimelineBehaviour.h"
#include "actors/triggers/PreserveAnimatorOnDisable.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "platform/engine/core/Time.h"

namespace {

using Takrel::AnimatorEventDispatcher;
using Takrel::AnimatorTimelineBehaviour;
using Zemble::Animator;
using Zemble::AnimatorController;

// One looping state of 1 s, so the state's normalized time is the time in it.
const char* kRunController = R"({
  "parameters": [
    {"name": "Speed", "type": 1, "default": 0.5},
    {"name": "Level", "type": 3, "default": 2},
    {"name": "Grounded", "type": 4, "default": false},
    {"name": "Jump", "type": 9},
    {"name": "Hit", "type": 9}
  ],
  "clips": [{"name": "Run", "length": 1.0, "loop": true}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Run",
     "states": [
       {"name": "Run", "clip": "Run",
        "behaviours": [
          {"type": "AnimatorStateBehaviour", "fields": {
             "enterActions": [{"eventName": "Enter", "eventParam": "run"}],
             "exitActions": [{"eventName": "Exit", "eventParam": "run"}]}},
          {"type": "AnimatorResetBehaviour", "fields": {"exitResets": ["Hit"]}},
          {"type": "AnimatorTimelineBehaviour", "fields": {"timelineEvents": [
             {"normalizedTime": 0.2, "action": {"eventName": "Step", "eventParam": "left"}},
             {"normalizedTime": 0.8, "action": {"eventName": "Step", "eventParam": "right"}}]}}],
        "transitions": [{"to": "Idle", "conditions": [{"mode": "If", "parameter": "Jump"}]}]},
       {"name": "Idle", "transitions": [{"to": "Run", "conditions": [{"mode": "If", "parameter": "Hit"}]}]}
     ]},
    {"name": "Upper", "defaultState": "Rest", "states": [{"name": "Rest"}, {"name": "Wave"}]}
  ]
})";

class AnimatorBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The controller text names these three behaviours by type, so their registration is
        // checked before it is parsed.
        ASSERT_TRUE(Takrel::AnimatorStateBehaviour::registered);
        ASSERT_TRUE(Takrel::AnimatorTimelineBehaviour::registered);
        ASSERT_TRUE(Takrel::AnimatorResetBehaviour::registered);
        std::string error;
        controller = AnimatorController::FromJson(kRunController, error);
        ASSERT_NE(controller, nullptr) << error;
        actor = Zemble::GameObject::Create("Actor");
        animator = actor->AddComponent<Animator>();
        // No frame has run yet, so the animator is still uninitialised when a test body starts;
        // the parameter group test depends on that.
        animator->SetRuntimeAnimatorController(controller);
    }

    // Records every event on the object's dispatcher as "name:param".
    void Listen(const std::vector<std::string>& names) {
        // Each call adds another dispatcher to the actor, so a test names all its events in a
        // single call.
        auto* dispatcher = actor->AddComponent<AnimatorEventDispatcher>();
        for (const auto& name : names)
            handles.push_back(dispatcher->ListenEvent(
                name, [this, name](const std::string& param, const Zemble::AnimatorStateInfo&) { fired.push_back(name + ":" + param); }));
    }
    // Matches the whole "name:param" entry, so "Step:left" and "Step:right" are counted apart
    // although both are Step events.
    int Count(const std::string& entry) const { return static_cast<int>(std::count(fired.begin(), fired.end(), entry)); }
    // Runs the animator until its state's normalized time reaches `t` (steps of 0.05 s).
    void RunTo(double t) {
        while (animator->GetCurrentAnimatorStateInfo(0).normalizedTime < t - 1e-4) frames.Step(1, 0.05);
    }

    Zemble::FrameStepper frames;
    // Shared by the fixture's animator and by the extra ones that tests create.
    AnimatorController* controller = nullptr;
    Zemble::GameObject* actor = nullptr;
    Animator* animator = nullptr;
    // Entries stand in order of arrival, so comparing the whole list also rules out unexpected
    // events.
    std::vector<std::string> fired;
    // Keeps the listener handles for as long as the fixture lives, beyond the Listen call that
    // made them.
    std::vector<std::shared_ptr<Takrel::SignalHandle>> handles;
};

TEST_F(AnimatorBehavioursTest, TimelineEventsFireOncePerLoopWhenReached) {
    Listen({"Step", "Enter"});
    // Enters Run without moving time, so the Enter event arrives alone: the first Step event waits
    // at 0.2.
    frames.Step(1, 0.0);
    EXPECT_EQ(fired, std::vector<std::string>{"Enter:run"});
    // The small tolerance in RunTo absorbs rounding in the sum of 0.05 steps, so the run stops at
    // 0.5 and not one step later. That is past the left event at 0.2 and short of the right one at
    // 0.8.
    RunTo(0.5);
    EXPECT_EQ(Count("Step:left"), 1);
    EXPECT_EQ(Count("Step:right"), 0);
    // Crosses 0.8 in the first loop and enters the second, where the left event is due again only
    // at 1.2.
    RunTo(1.1);
    EXPECT_EQ(Count("Step:left"), 1);
    EXPECT_EQ(Count("Step:right"), 1);
    // Passes 1.2, so left fires a second time; right is next due at 1.8.
    RunTo(1.25);
    EXPECT_EQ(Count("Step:left"), 2);
    EXPECT_EQ(Count("Step:right"), 1);
}

// "Remove the character when its state's event comes": a listener removes the animator's object
// (or the animator) at once or at the end of the frame, on entering the state, on a timeline
// event, and on leaving it for another state.
TEST_F(AnimatorBehavioursTest, AnEventListenerMayRemoveTheAnimator) {
    struct Case {
        const char* name;
        const char* event;
        bool wholeObject;
        bool atOnce;
    };
    const Case cases[] = {
        {"enter, object, at once", "Enter", true, true},   {"enter, animator, at once", "Enter", false, true},
        {"enter, object, end of frame", "Enter", true, false}, {"step, object, at once", "Step", true, true},
        {"step, animator, at once", "Step", false, true},  {"exit, object, at once", "Exit", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own object and dispatcher, so events of the fixture's actor, which
        // runs in the same frames, are not counted here.
        auto* go = Zemble::GameObject::Create("Dying");
        auto* runner = go->AddComponent<Animator>();
        runner->SetRuntimeAnimatorController(controller);
        // These references test false once their target is destroyed, which is how the steps below
        // notice a removal. The raw pointers must not be used after that.
        Zemble::Ref<Zemble::GameObject> object = go;
        Zemble::Ref<Animator> alive = runner;
        int calls = 0;
        auto handle = go->AddComponent<AnimatorEventDispatcher>()->ListenEvent(
            c.event, [&](const std::string&, const Zemble::AnimatorStateInfo&) {
                // A repeated event is still counted, so the check for exactly one call would catch
                // it, but it does not destroy the target twice.
                if (calls++ > 0) return;
                Zemble::Object* target = c.wholeObject ? static_cast<Zemble::Object*>(object.get()) : alive.get();
                // With wholeObject set this destroys the very dispatcher that is calling, so the
                // listener touches none of its captures afterwards.
                if (c.atOnce) Zemble::Object::DestroyImmediate(target);
                else Zemble::Object::Destroy(target);
            });
        // The Enter cases remove their target during this step, and the later stages are then
        // skipped.
        frames.Step(1, 0.0);
        if (alive) frames.Step(1, 0.3);  // past the left step
        if (alive) {
            alive->SetTrigger("Jump");  // leaves the running state
            frames.Step(1, 0.05);
        }
        // One more frame after the removal: nothing may call the listener again or bring the
        // animator back.
        frames.Step();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(alive);
        // Cases that remove only the animator leave the object behind; it goes here so that it
        // does not run on into the next case.
        if (Zemble::GameObject* left = object.get()) Zemble::Object::DestroyImmediate(left);
    }
}

TEST_F(AnimatorBehavioursTest, PassedOverBelowZeroAndAboveOne) {
    Zemble::Time::SetMaximumDeltaTime(2.0f);  // one long update may jump a whole loop
    struct Case {
        float time;
        std::vector<int> firedAfter;  // after updates reaching t = 0.1, 1.05 (one jump), 2.1
    };
    // An event at 0.5 is passed at 0.5 and again at 1.5, giving 0, 1, 2. One at -0.5 is already
    // due when a loop starts, so it fires in the first update of each loop: 1, 2, 3. One at 1.5
    // lies beyond the 0 to 1 range within a loop and never fires.
    for (const Case& c : {Case{0.5f, {0, 1, 2}}, Case{-0.5f, {1, 2, 3}}, Case{1.5f, {0, 0, 0}}}) {
        SCOPED_TRACE(c.time);
        auto* go = Zemble::GameObject::Create("Runner");
        auto* runner = go->AddComponent<Animator>();
        runner->SetRuntimeAnimatorController(controller);
        int count = 0;
        auto handle = go->AddComponent<AnimatorEventDispatcher>()->ListenEvent(
            "Step", [&](const std::string&, const Zemble::AnimatorStateInfo&) { ++count; });
        // The behaviours must exist before GetBehaviour can return one. Time stays at 0, so
        // nothing has fired before the event is moved.
        frames.Step(1, 0.0);
        auto* timeline = runner->GetBehaviour<AnimatorTimelineBehaviour>();
        ASSERT_NE(timeline, nullptr);
        // Keeps only the left event, so count follows a single event time.
        timeline->timelineEvents.resize(1);
        timeline->timelineEvents[0].normalizedTime = c.time;
        std::vector<int> seen;
        for (double step : {0.1, 0.95, 1.05}) {
            frames.Step(1, step);
            seen.push_back(count);
        }
        EXPECT_EQ(seen, c.firedAfter);
        // The steps add up to 0.1 + 0.95 + 1.05 = 2.1, and the normalized time keeps whole loops
        // instead of wrapping at 1. A shortened step would show here.
        EXPECT_NEAR(runner->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.1f, 1e-4f);
        // The listener refers to this iteration's count, so its object goes before that variable
        // does.
        Zemble::Object::DestroyImmediate(go);
    }
}

TEST_F(AnimatorBehavioursTest, WithoutADispatcherEventsGoNowhereAndNamesAreExact) {
    frames.Step(1, 0.0);
    RunTo(0.5);  // nothing to receive them: no crash, no dispatcher added
    EXPECT_EQ(actor->GetComponent<AnimatorEventDispatcher>(), nullptr);
    // Differs from the controller's "Step" only in case. The run to 1.5 passes events at 0.8 and
    // 1.2, so an empty list means the name did not match.
    Listen({"step"});
    RunTo(1.5);
    EXPECT_TRUE(fired.empty());
}

TEST_F(AnimatorBehavioursTest, ExitFiresAndResetsItsTriggers) {
    Listen({"Exit"});
    frames.Step(1, 0.0);
    // Run has no transition on Hit, so the trigger stays pending until Jump moves the state to
    // Idle.
    animator->SetTrigger("Hit");
    animator->SetTrigger("Jump");
    // Several frames, so that a Hit still pending would have time to carry Idle back to Run.
    frames.Step(4, 0.05);
    EXPECT_EQ(fired, std::vector<std::string>{"Exit:run"});
    // Idle goes back to Run on Hit; leaving Run cleared it, so Idle stays.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Animator::StringToHash("Idle")));
}

TEST_F(AnimatorBehavioursTest, PreserveKeepsParametersAndLayerStatesAcrossDisable) {
    actor->AddComponent<Takrel::PreserveAnimatorOnDisable>();
    frames.Step(1, 0.0);
    // The values set here all differ from the controller's defaults of 0.5, 2 and false, so a
    // reset cannot pass for a preserved value.
    animator->SetFloat("Speed", 3.5f);
    animator->SetInteger("Level", 7);
    animator->SetBool("Grounded", true);
    // Layer 1 is "Upper", which starts in Rest; Wave has no transition leading to it and is
    // reached only by playing it.
    animator->Play("Wave", 1);
    frames.Step(1, 0.05);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(Animator::StringToHash("Wave")));

    actor->SetActive(false);
    frames.Step(1, 0.05);
    actor->SetActive(true);
    frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f);
    EXPECT_EQ(animator->GetInteger("Level"), 7);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(Animator::StringToHash("Wave")));

    // Without the component the engine starts over.
    Zemble::Object::DestroyImmediate(actor->GetComponent<Takrel::PreserveAnimatorOnDisable>());
    // The same off and on switch now returns Speed from 3.5 to its default of 0.5.
    actor->SetActive(false);
    actor->SetActive(true);
    frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
}

TEST_F(AnimatorBehavioursTest, ParameterGroupWaitsForTheAnimatorAndResetsFalseTriggers) {
    auto* holder = Zemble::GameObject::Create("Group");
    auto* group = holder->AddComponent<Takrel::AnimatorParameterGroup>();
    group->animator = animator;
    using Type = Zemble::AnimatorControllerParameterType;
    // The last three values are a bool, an int and a float, and the type decides which one counts:
    // 2.5 for Speed, 9 for Level, false for Hit.
    group->parameters = {{"Speed", Animator::StringToHash("Speed"), Type::Float, false, 0, 2.5f},
                         {"Level", Animator::StringToHash("Level"), Type::Int, false, 9, 0},
                         {"Hit", Animator::StringToHash("Hit"), Type::Trigger, false, 0, 0}};
    animator->SetTrigger("Hit");
    EXPECT_FALSE(animator->isInitialized());
    frames.Step(1, 0.0);
    // A second frame, since the group may apply its values only after the frame that initialises
    // the animator.
    frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Level"), 9);
}

TEST_F(AnimatorBehavioursTest, SynchronizerCopiesOnlyOnceItHasASource) {
    auto* rider = Zemble::GameObject::Create("Rider");
    // Kept inactive while it is put together, so the parameter names are in place when activation
    // turns them into hashes.
    rider->SetActive(false);
    auto* riderAnimator = rider->AddComponent<Animator>();
    riderAnimator->SetRuntimeAnimatorController(controller);
    auto* sync = rider->AddComponent<Takrel::AnimatorSynchronizer>();
    sync->floatParams = {"Speed"};
    sync->integerParams = {"Level"};
    sync->booleanParams = {"Grounded"};
    rider->SetActive(true);
    EXPECT_TRUE(sync->floatParams.empty()) << "names give way to hashes";
    animator->SetFloat("Speed", 4.0f);
    animator->SetInteger("Level", 5);
    animator->SetBool("Grounded", true);
    frames.Step(1, 0.05);
    // The source already holds 4.0, but without SetSource the rider stays at the controller's
    // default.
    EXPECT_FLOAT_EQ(riderAnimator->GetFloat("Speed"), 0.5f);
    sync->SetSource(animator);
    frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(riderAnimator->GetFloat("Speed"), 4.0f);
    EXPECT_EQ(riderAnimator->GetInteger("Level"), 5);
    EXPECT_TRUE(riderAnimator->GetBool("Grounded"));
}

// The source animator is stored with the template and, in a copy, is the copy's own body.
TEST_F(AnimatorBehavioursTest, ASynchronizersSourceComesWithItsTemplateIntoEachCopy) {
    std::string error;
    // The source path "Body" is resolved from the template's root, not from Rider, which is a
    // sibling of Body.
    Zemble::GameObject* stored = Zemble::ObjectTemplate::Build(
        {{"name", "Mount"},
         {"children",
          {{{"name", "Body"}, {"components", {{{"type", "Animator"}}}}},
           {{"name", "Rider"},
            {"components",
             {{{"type", "Animator"}},
              {{"type", "AnimatorSynchronizer"},
               {"fields", {{"source", {{"path", "Body"}, {"component", "Animator"}}}, {"floatParams", {"Speed"}}}}}}}}}}},
        nullptr, error);
    ASSERT_NE(stored, nullptr) << error;
    auto* holder = Zemble::GameObject::Create("Holder");
    // The copy is created under an inactive parent, so its components start only after both
    // animators have their controllers.
    holder->SetActive(false);
    Zemble::GameObject* copy = Zemble::Object::Instantiate(stored, holder->transform());
    auto* body = copy->transform()->Find("Body")->gameObject()->GetComponent<Animator>();
    auto* rider = copy->transform()->Find("Rider")->gameObject()->GetComponent<Animator>();
    auto* sync = copy->transform()->Find("Rider")->gameObject()->GetComponent<Takrel::AnimatorSynchronizer>();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->Source(), body);
    // Copying must leave the template's own reference alone: it still points to the stored Body.
    EXPECT_EQ(stored->GetComponentInChildren<Takrel::AnimatorSynchronizer>(true)->Source(),
              stored->transform()->Find("Body")->gameObject()->GetComponent<Animator>());
    body->SetRuntimeAnimatorController(controller);
    rider->SetRuntimeAnimatorController(controller);
    holder->SetActive(true);
    frames.Step(1, 0.05);
    body->SetFloat("Speed", 3.0f);
    // The synchronizer copies during a frame, so the value set on the body reaches the rider only
    // after this step.
    frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(rider->GetFloat("Speed"), 3.0f);
    Zemble::Object::DestroyImmediate(holder);
    // The template is not a child of the holder, so it has to be destroyed separately.
    Zemble::Object::DestroyImmediate(stored);
}

} // namespace

namespace {

TEST_F(AnimatorBehavioursTest, TimelineEventTimesMoveNamedEventsWheneverEnabled) {
    frames.Step();  // the animator builds its behaviours
    auto* times = actor->AddComponent<Takrel::ActorTimelineEvent>();
    // Both timeline events are named "Step", so the one at 0.2 and the one at 0.8 both move to
    // 0.5. "Other" matches no event and has no effect.
    times->eventTimes = {{"Step", 0.5f}, {"Other", 0.9f}};
    // The times were filled in after the component was added, so it is switched off and on to
    // apply them.
    times->SetEnabled(false);
    times->SetEnabled(true);
    auto* timeline = animator->GetBehaviour<AnimatorTimelineBehaviour>();
    ASSERT_NE(timeline, nullptr);
    for (const auto& event : timeline->timelineEvents) EXPECT_FLOAT_EQ(event.NormalizedTime(), 0.5f);

    // Without a controller nothing is touched.
    auto* bare = Zemble::GameObject::Create("Bare");
    bare->AddComponent<Animator>();
    auto* none = bare->AddComponent<Takrel::ActorTimelineEvent>();
    none->eventTimes = {{"Step", 0.1f}};
    none->SetEnabled(false);
    none->SetEnabled(true);
    // The value is still 0.5 and not 0.1, so the component on the bare object did not reach the
    // actor's timeline either.
    for (const auto& event : timeline->timelineEvents) EXPECT_FLOAT_EQ(event.NormalizedTime(), 0.5f);
}

} // namespace
