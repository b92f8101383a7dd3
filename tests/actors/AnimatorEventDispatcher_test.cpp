/*
 * Checks how named animation events travel from a dispatcher on an actor to its listeners and
 * waits. The event tests fire events by calling DispatchEvent themselves, so no clip has to play;
 * the AnimatorExtensions calls take an Animator and reach the dispatcher on the same object,
 * adding it when it is not there yet. A listener stays until its handle is disposed, a callback
 * wait goes after one event, and a routine wait is polled by a coroutine, which needs the frame
 * stepper to move on. The last test looks up clips by name through controllers instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/AnimatorEventDispatcher.h"
#include "actors/AnimatorExtensions.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"

using namespace Takrel;
using Zemble::AnimatorStateInfo;
using Zemble::GameObject;

namespace {

// Has no behaviour of its own; it gives the routine test a component on which to start a
// coroutine.
class Runner : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Runner, Zemble::ScriptBehaviour)
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(Runner)

namespace {

class AnimatorEventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        actor = GameObject::Create("Actor");
        animator = actor->AddComponent<Zemble::Animator>();
    }
    // Sets just the time, the one value the listeners read back; the other fields keep their
    // defaults.
    AnimatorStateInfo State(float t) {
        AnimatorStateInfo info;
        info.normalizedTime = t;
        return info;
    }
    Zemble::FrameStepper frames;
    GameObject* actor = nullptr;
    Zemble::Animator* animator = nullptr;
};

TEST_F(AnimatorEventDispatcherTest, ForwardersAddOneUnsavedDispatcher) {
    std::vector<std::string> seen;
    auto handle = AnimatorExtensions::ListenEvent(animator, "Hit", [&](const std::string& p, const AnimatorStateInfo&) {
        seen.push_back(p);
    });
    // The returned handle is dropped on purpose: the listener must stay registered without it,
    // which "2:a" and "2:b" below confirm.
    AnimatorExtensions::ListenEvent(animator, "Hit", [&](const std::string& p, const AnimatorStateInfo&) { seen.push_back("2:" + p); });
    auto dispatchers = actor->GetComponents<AnimatorEventDispatcher>();
    // Two ListenEvent calls were made on the animator, so a size of 2 would mean the second did
    // not reuse the first one's dispatcher.
    ASSERT_EQ(dispatchers.size(), 1u);
    EXPECT_EQ(dispatchers[0]->hideFlags(), Zemble::HideFlags::DontSave);

    dispatchers[0]->DispatchEvent("Hit", "a", State(0.5f));
    dispatchers[0]->DispatchEvent("hit", "case", State(0.5f));  // names are exact
    handle->Dispose();
    // After the dispose the same event reaches the second listener alone, so "b" shows up once, as
    // "2:b".
    dispatchers[0]->DispatchEvent("Hit", "b", State(0.6f));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "2:a", "2:b"}));

    EXPECT_THROW(AnimatorExtensions::ListenEvent(nullptr, "Hit", [](const std::string&, const AnimatorStateInfo&) {}),
                 Zemble::ArgumentNullException);
}

TEST_F(AnimatorEventDispatcherTest, DispatchWithoutListenersDoesNothing) {
    auto* dispatcher = actor->AddComponent<AnimatorEventDispatcher>();
    dispatcher->DispatchEvent("Never", "", State(0));
    int calls = 0;
    // Unlike "Never", this name has had a listener, so the dispatch meets a name that is known but
    // has nobody left to call.
    auto handle = dispatcher->ListenEvent("Once", [&](const std::string&, const AnimatorStateInfo&) { ++calls; });
    handle->Dispose();
    dispatcher->DispatchEvent("Once", "", State(0));
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimatorEventDispatcherTest, CallbackWaitFiresOnceWithTheEventValues) {
    std::vector<std::string> seen;
    AnimatorExtensions::WaitEvent(animator, "Land", [&](const std::string& param, const AnimatorStateInfo& info) {
        seen.push_back(param + "@" + std::to_string(info.normalizedTime));
    });
    auto* dispatcher = actor->GetComponent<AnimatorEventDispatcher>();
    dispatcher->DispatchEvent("Land", "dust", State(0.25f));
    dispatcher->DispatchEvent("Land", "again", State(0.75f));
    // std::to_string prints six decimals, so 0.25 becomes "0.250000". The second "Land" adds
    // nothing, because the wait was used up by the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"dust@0.250000"}));

    // A throwing callback is still a one-shot.
    int throws = 0;
    dispatcher->WaitEvent("Boom", [&](const std::string&, const AnimatorStateInfo&) {
        ++throws;
        throw Zemble::InvalidOperationException("callback failed");
    });
    // The exception passes through DispatchEvent to the caller. The wait has to be gone all the
    // same, or the next dispatch would throw again outside any EXPECT_THROW and fail the test.
    EXPECT_THROW(dispatcher->DispatchEvent("Boom", "", State(0)), Zemble::InvalidOperationException);
    dispatcher->DispatchEvent("Boom", "", State(0));
    EXPECT_EQ(throws, 1);
}

// "Remove the character when its death animation ends": a one-shot wait, or a listener before
// another one, removes the dispatcher's object at once or at the end of the frame.
TEST_F(AnimatorEventDispatcherTest, ACallbackMayRemoveTheDispatchersObject) {
    // Runs the four combinations of removal time and registration kind, each with a new object,
    // since the callback destroys it.
    for (bool atOnce : {true, false}) {
        for (bool oneShot : {true, false}) {
            SCOPED_TRACE(std::string(atOnce ? "at once" : "end of frame") + (oneShot ? ", wait" : ", listener"));
            // Held in a Ref because the check after the frame asks whether the object is gone; a
            // raw pointer could not tell and would dangle.
            Zemble::Ref<GameObject> hero = GameObject::Create("Dying");
            auto* dispatcher = hero->AddComponent<AnimatorEventDispatcher>();
            int calls = 0;
            // atOnce is copied, while calls and hero are captured by reference so that the
            // callback changes and destroys the ones declared in this round.
            auto kill = [&, atOnce](const std::string&, const AnimatorStateInfo&) {
                ++calls;
                if (atOnce) Zemble::Object::DestroyImmediate(hero.get());
                else Zemble::Object::Destroy(hero.get());
            };
            // decltype does not evaluate its operand, so this line registers nothing; it declares
            // an empty handle of the type ListenEvent returns. The handle lives to the end of the
            // round, past the dispatch that uses it.
            decltype(dispatcher->ListenEvent("Dead", kill)) listening;
            if (oneShot) dispatcher->WaitEvent("Dead", kill);
            else listening = dispatcher->ListenEvent("Dead", kill);
            // Registered after the killer, so it is called on a dispatcher whose object is already
            // destroyed or marked for it. With the removal at the end of the frame both callbacks
            // count, 1 + 1 = 2; with the immediate one the test accepts either 1 or 2.
            dispatcher->WaitEvent("Dead", [&](const std::string&, const AnimatorStateInfo&) { ++calls; });
            dispatcher->DispatchEvent("Dead", "", State(1));
            // Destroy takes effect when the frame ends, so the frame must run before hero is
            // expected to be empty.
            frames.Step();
            EXPECT_FALSE(hero);
            // Removed at the end of the frame, the dispatcher still tells its second listener.
            if (atOnce) EXPECT_GE(calls, 1);
            else EXPECT_EQ(calls, 2);
        }
    }
}

TEST_F(AnimatorEventDispatcherTest, RoutineWaitEndsOnTheCheckAfterTheEvent) {
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    std::vector<std::string> log;
    auto wait = AnimatorExtensions::WaitEvent(animator, "Swing");
    // The routine gets the wait and the log as parameters because those are copied into the
    // coroutine's own frame. Captures would live in the lambda object, a temporary that is gone
    // after this statement while the routine is still suspended.
    runner->StartCoroutine([](std::shared_ptr<AnimatorEventDispatcher::EventWait> w, std::vector<std::string>* out) -> Zemble::Coroutine {
        out->push_back("waiting");
        co_yield w;
        out->push_back("swung");
    }(wait, &log));
    // Three frames without the event: the routine has run up to its yield and is still held there.
    frames.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting"}));
    EXPECT_TRUE(wait->keepWaiting());

    // The dispatch marks the wait as fired at once but does not resume the routine; "swung" needs
    // the next frame.
    actor->GetComponent<AnimatorEventDispatcher>()->DispatchEvent("Swing", "", State(0.1f));
    EXPECT_TRUE(wait->fired());
    EXPECT_EQ(log.size(), 1u);  // not inside the dispatch: on the routine's next check
    frames.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "swung"}));
}

TEST_F(AnimatorEventDispatcherTest, ListenerMayDisposeItselfDuringTheDispatch) {
    auto* dispatcher = actor->AddComponent<AnimatorEventDispatcher>();
    std::vector<std::string> seen;
    // Declared before the call that fills it, because the lambda captures it by reference and
    // reads it when the event arrives, by which time the assignment is done.
    std::shared_ptr<SignalHandle> first;
    first = dispatcher->ListenEvent("Step", [&](const std::string&, const AnimatorStateInfo&) {
        seen.push_back("first");
        first->Dispose();
    });
    dispatcher->ListenEvent("Step", [&](const std::string&, const AnimatorStateInfo&) { seen.push_back("second"); });
    dispatcher->DispatchEvent("Step", "", State(0));
    dispatcher->DispatchEvent("Step", "", State(0));
    // The first dispatch calls both listeners although the first removes itself midway: the
    // removal must not make the loop skip its neighbour. The second dispatch finds "second" alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(AnimatorEventDispatcherTest, EachNameReachesItsOwnListenersAlsoWhenNamesAlternateAndNest) {
    auto* dispatcher = actor->AddComponent<AnimatorEventDispatcher>();
    std::vector<std::string> seen;
    dispatcher->ListenEvent("Hit", [&](const std::string& param, const AnimatorStateInfo& info) {
        seen.push_back("hit:" + param);
        // A listener may fire another event of the same actor.
        if (param == "chain") dispatcher->DispatchEvent("Land", "inner", info);
    });
    dispatcher->ListenEvent("Land", [&](const std::string& param, const AnimatorStateInfo&) { seen.push_back("land:" + param); });
    dispatcher->DispatchEvent("Hit", "1", State(0));
    dispatcher->DispatchEvent("Land", "2", State(0));
    dispatcher->DispatchEvent("Hit", "3", State(0));
    dispatcher->DispatchEvent("Hi", "none", State(0));  // a prefix of a known name is another name
    dispatcher->DispatchEvent("Hit", "chain", State(0));
    dispatcher->DispatchEvent("Hit", "4", State(0));
    // "chain" logs "hit:chain", then dispatches "Land" from inside the "Hit" listener, which logs
    // "land:inner" before the outer call returns. The final "hit:4" shows that the nested dispatch
    // did not leave "Hit" pointing at the listeners of "Land".
    EXPECT_EQ(seen, (std::vector<std::string>{"hit:1", "land:2", "hit:3", "hit:chain", "land:inner", "hit:4"}));
}

TEST_F(AnimatorEventDispatcherTest, GetAnimationClipThroughControllersAndOverrides) {
    // Makes a new clip on each call, so the two clips called "Run" are different objects and the
    // pointer comparisons can tell them apart.
    auto clip = [](const char* name) {
        auto* c = Zemble::Object::Create<Zemble::AnimationClip>();
        c->SetName(name);
        return c;
    };
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(animator, "Run"), nullptr);  // no controller

    auto* idle = clip("Idle");
    auto* run = clip("Run");
    auto* runAgain = clip("Run");
    auto* controller = Zemble::Object::Create<Zemble::RuntimeAnimatorController>();
    controller->SetAnimationClips({idle, run, runAgain});
    animator->SetRuntimeAnimatorController(controller);
    // With two clips of the same name the earlier one in the list is returned: run, not runAgain.
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(animator, "Run"), run);
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(animator, "run"), nullptr);

    auto* overrides = Zemble::Object::Create<Zemble::AnimatorOverrideController>();
    overrides->SetRuntimeAnimatorController(controller);
    animator->SetRuntimeAnimatorController(overrides);
    // A name without an override falls through to the wrapped controller's clip.
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(animator, "Idle"), idle);
    auto* sprint = clip("Sprint");
    overrides->SetOverride("Run", sprint);
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(animator, "Run"), sprint);
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(animator, "Sprint"), nullptr);  // looked up by the original name
    // The override is keyed by name, so it replaces both "Run" entries while the order and length
    // of the list stay: idle, run, runAgain becomes idle, sprint, sprint.
    EXPECT_EQ(overrides->animationClips(), (std::vector<Zemble::AnimationClip*>{idle, sprint, sprint}));
}

} // namespace
