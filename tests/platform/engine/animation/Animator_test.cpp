/*
 * Tests the animator as a state machine driven by controllers that are read from JSON documents. A
 * test builds a controller, gives it to an animator, sets parameters or asks for a state, and
 * advances time with Update; it then reads the state, its normalized time and the calls recorded
 * by behaviours attached to states. Several behaviours interfere from inside those calls, by
 * swapping the controller or asking for another state. The recorded calls live in one list shared
 * by the tests, so a test clears it before the part it compares.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/StateMachineBehaviour.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "support/LogCapture.h"

using namespace Zemble;

namespace {

// A function-local static, so the list exists whenever a behaviour first writes to it. It outlives
// a single test, and the fixture empties it in SetUp.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// Writes down entering and leaving its state with the layer number, as in "enter Idle 0", but just
// counts updates, so that the number of updates does not disturb the compared lists.
class Recorder : public StateMachineBehaviour {
public:
    std::string label;
    // Takes the label from the "fields" object of the behaviour in the document. A missing label
    // makes at() throw instead of leaving an empty name in the log.
    void ReadFields(const nlohmann::json& f) override { label = f.at("label").get<std::string>(); }
    void OnStateEnter(Animator*, const AnimatorStateInfo&, int layer) override {
        Calls().push_back("enter " + label + " " + std::to_string(layer));
    }
    void OnStateExit(Animator*, const AnimatorStateInfo&, int layer) override {
        Calls().push_back("exit " + label + " " + std::to_string(layer));
    }
    void OnStateUpdate(Animator*, const AnimatorStateInfo&, int) override { ++updates; }
    int updates = 0;
};
// Runs during static initialization, so the name is known before a test parses a document that
// uses it. The result is kept for the fixture to assert.
const bool recorderRegistered = StateMachineBehaviour::Register<Recorder>("Recorder");

// Switches its animator to another controller from inside the animator's update.
class Switcher : public StateMachineBehaviour {
public:
    // Static because the instance is created from the document, which has no way to carry a
    // controller pointer. The test sets it before the update that uses it.
    static inline AnimatorController* target = nullptr;
    void OnStateUpdate(Animator* animator, const AnimatorStateInfo&, int) override {
        animator->SetRuntimeAnimatorController(target);
        animator->GetFloat("P0");  // makes it start over on the new controller at once
    }
};
const bool switcherRegistered = StateMachineBehaviour::Register<Switcher>("Switcher");

// Asks for a state from its start while its own state is left.
class PlayOnExit : public StateMachineBehaviour {
public:
    std::string target;
    void ReadFields(const nlohmann::json& f) override { target = f.at("target").get<std::string>(); }
    // Calls Play in the middle of a change of state, on the layer being left, so it competes with
    // the request that caused the change.
    void OnStateExit(Animator* animator, const AnimatorStateInfo&, int layer) override { animator->Play(target, layer, 0.0f); }
};
const bool playOnExitRegistered = StateMachineBehaviour::Register<PlayOnExit>("PlayOnExit");

// The base layer goes from Idle to Air on the Jump trigger and back after one pass of Air if
// Grounded is set. No transition leads to Walk, so it is reached by Play alone. In the second
// layer Wave can be entered from whichever other state is playing once Level exceeds 4. Speed is
// read as a float, Level as an integer, Grounded as a bool, and Jump is a trigger.
const char* kController = R"({
  "parameters": [
    {"name": "Speed", "type": 1, "default": 0.5},
    {"name": "Level", "type": 3, "default": 2},
    {"name": "Grounded", "type": 4, "default": true},
    {"name": "Jump", "type": 9}
  ],
  "clips": [{"name": "Walk", "length": 2.0, "loop": true}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "tag": "Calm", "behaviours": [{"type": "Recorder", "fields": {"label": "Idle"}}],
        "transitions": [{"to": "Air", "conditions": [{"mode": "If", "parameter": "Jump"}]}]},
       {"name": "Walk", "clip": "Walk", "speedParameter": "Speed",
        "behaviours": [{"type": "Recorder", "fields": {"label": "Walk"}}]},
       {"name": "Air", "behaviours": [{"type": "Recorder", "fields": {"label": "Air"}}],
        "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0,
                         "conditions": [{"mode": "If", "parameter": "Grounded"}]}]}
     ]},
    {"name": "Upper", "weight": 0.25, "defaultState": "Rest",
     "states": [{"name": "Rest"}, {"name": "Wave"}],
     "anyStateTransitions": [{"to": "Wave", "conditions": [{"mode": "Greater", "parameter": "Level", "threshold": 4}]}]}
  ]
})";

// Gives a test an animator that has the controller above but has not been updated yet. No state
// has been entered at that point, which is why many tests begin with an update of their own.
struct AnimatorFixture : ::testing::Test {
    FrameStepper frames;
    AnimatorController* controller = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        ASSERT_TRUE(recorderRegistered);
        std::string error;
        controller = AnimatorController::FromJson(kController, error);
        ASSERT_NE(controller, nullptr) << error;
        animator = GameObject::Create("Actor")->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        // The list may still hold calls of an earlier test, as it is shared.
        Calls().clear();
    }
};

} // namespace

TEST(AnimatorHashTest, StringToHashIsTheCrcOfTheName) {
    // Fixed numbers: templates store them.
    EXPECT_EQ(Animator::StringToHash(""), 0);
    // 0xCBF43926 is the standard CRC-32 check value for these nine digits. It lies above the
    // largest positive int, so as a hash it is the negative number -873187034, and the cast makes
    // the expected value match.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash("Jump"), Animator::StringToHash(std::string("Ju") + "mp"));
}

TEST_F(AnimatorFixture, ParametersByNameAndHashWithWarningsForUnknownOnes) {
    // Parameters, layer count and weights can be read and written before the first update; that
    // alone does not make the animator count as initialized.
    EXPECT_FALSE(animator->isInitialized());
    EXPECT_EQ(animator->layerCount(), 2);
    auto params = animator->parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "Speed");
    EXPECT_EQ(params[3].type, AnimatorControllerParameterType::Trigger);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Level")), 2);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    animator->SetFloat(Animator::StringToHash("Speed"), 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
    animator->SetInteger("Level", 7);
    EXPECT_EQ(animator->GetInteger("Level"), 7);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f);

    // Capturing starts here so that the count covers exactly the three bad calls: an unknown name,
    // a bool written to a float parameter and an unknown hash.
    testsupport::LogCapture log;
    animator->SetFloat("Nope", 1.0f);
    animator->SetBool("Speed", true);  // wrong type
    animator->SetTrigger(12345);
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    // The write of the wrong type was dropped, not converted: Speed keeps the 3 set earlier and
    // does not become 1.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);

    frames.Step(1, 0.0);
    EXPECT_TRUE(animator->isInitialized());
    // Upper enters its default state as well, but Rest has no Recorder, so one line is expected.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter Idle 0"}));
}

TEST_F(AnimatorFixture, ATriggerIsConsumedByTheTransitionThatTestsIt) {
    // The first update enters Idle. Its call is cleared so that the list below holds the jump
    // alone.
    animator->Update(0.1f);
    Calls().clear();
    animator->SetTrigger("Jump");
    animator->Update(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exit Idle 0", "enter Air 0"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Animator::StringToHash("Air")));
    // Used up: back in Idle it does not jump again.
    animator->Update(1.0f);  // Air's exit time, grounded
    // Air has no clip and so lasts one second. The update of 1.0 brings it exactly to its exit
    // time of 1.0, and Grounded is true by default, so both requirements hold.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Animator::StringToHash("Idle")));
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Animator::StringToHash("Idle")));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag(Animator::StringToHash("Calm")));
    // Any-state transition on the second layer, once the level is above 4.
    animator->SetInteger("Level", 5);
    animator->Update(0.0f);
    // IsName accepts the name with its layer in front, "Upper.Wave", as well as the bare state
    // name used for the base layer above.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(Animator::StringToHash("Upper.Wave")));
}

TEST_F(AnimatorFixture, PlayTakesEffectAtTheNextUpdateWithExitThenEnter) {
    animator->Update(0.0f);
    Calls().clear();
    animator->Play("Walk");
    // Play only leaves a request. The exit and enter calls come from the next update, even one
    // that advances no time.
    EXPECT_TRUE(Calls().empty());
    animator->Update(0.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exit Idle 0", "enter Walk 0"}));
    // Time counts whole loops: a 2 s clip at speed 1 x multiplier 0.5 for 5.2 s is 1.3 loops.
    animator->Update(5.2f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // 5.2 s x 0.5 / 2 s = 1.3. The whole loops stay in the value; it is not wrapped to 0.3.
    EXPECT_NEAR(info.normalizedTime, 1.3f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);
    // The search follows the order of the document and not the state that is playing: Walk is
    // current, yet the first Recorder is that of Idle. Index 1 below is therefore the Recorder of
    // Walk.
    EXPECT_EQ(animator->GetBehaviour<Recorder>()->label, "Idle");
    EXPECT_EQ(animator->GetBehaviours<Recorder>().size(), 3u);
    EXPECT_EQ(animator->GetBehaviours<Recorder>()[1]->updates, 2);  // the update that entered it, and this one
    // Play at a time; a state without a clip lasts 1 s; the animator's speed counts.
    animator->Play("Air", 0, 0.25f);
    animator->SetSpeed(2.0f);
    animator->Update(0.1f);
    // Air starts at 0.25 and gains 0.1 s x speed 2 over its length of 1 s, which makes 0.45.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f, 1e-5f);
}

TEST(AnimatorControllerTest, BadDocumentsAreRefusedNamingTheField) {
    FrameStepper frames;
    struct Case {
        const char* doc;
        const char* field;
    };
    // Each document is meant to fail at one place, and the second column is the path to it with
    // indices from zero. The first two differ in that the default state is missing in one and
    // names an unknown state in the other. The last is cut off and is not valid JSON at all.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A"}]}]})", "layers[0].defaultState"},
        {R"({"layers": [{"defaultState": "B", "states": [{"name": "A"}]}]})", "layers[0].defaultState"},
        {R"({"layers": [{"defaultState": "A", "states": [{"name": "A", "transitions": [{"to": "Z"}]}]}]})",
         "layers[0].states[0].transitions[0].to"},
        {R"({"layers": [{"defaultState": "A", "states": [{"name": "A", "transitions": [{"to": "A",
            "conditions": [{"mode": "If", "parameter": "Ghost"}]}]}]}]})",
         "layers[0].states[0].transitions[0].conditions[0].parameter"},
        {R"({"parameters": [{"name": "P", "type": 2}], "layers": [{"defaultState": "A", "states": [{"name": "A"}]}]})",
         "parameters[0].type"},
        {R"({"layers": [{"defaultState": "A", "states": [{"name": "A", "behaviours": [{"type": "Nobody"}]}]}]})",
         "layers[0].states[0].behaviours[0].type"},
        {R"({"layers": [{"defaultState": "A", "states": [{"name": "A", "clip": "Missing"}]}]})", "layers[0].states[0].clip"},
        {R"({"layers": []})", "layers"},
        {R"([1, 2)", "malformed"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::FromJson(c.doc, error), nullptr) << c.doc;
        // The path needs to occur somewhere in the message, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST_F(AnimatorFixture, SwitchingBetweenSmallAndLargeControllersKeepsEachOnesState) {
    // Ten parameters and three layers: more than fit inside the animator itself.
    std::string params, layers;
    // Parameter Pi has the default value i. The raw strings close in the middle of a name so that
    // the number can be put in: the first piece ends in P, and the next one begins with the
    // closing quote.
    for (int i = 0; i < 10; ++i)
        params += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "type": 1, "default": )" +
                  std::to_string(i) + "}";
    // Layer l runs state A at the multiplier P(l+1), so the three layers advance at 1, 2 and 3
    // times the speed. They move to B when P9 exceeds 9, which its default of exactly 9 does not.
    for (int l = 0; l < 3; ++l)
        layers += std::string(l ? "," : "") + R"({"name": "L)" + std::to_string(l) + R"(", "defaultState": "A",
          "states": [{"name": "A", "speedParameter": "P)" + std::to_string(l + 1) + R"(",
                      "transitions": [{"to": "B", "conditions": [{"mode": "Greater", "parameter": "P9", "threshold": 9}]}]},
                     {"name": "B", "behaviours": [{"type": "Recorder", "fields": {"label": "B)" + std::to_string(l) + R"("}}]}]})";
    std::string error;
    AnimatorController* large = AnimatorController::FromJson(R"({"parameters": [)" + params + R"(], "layers": [)" + layers + "]}", error);
    ASSERT_NE(large, nullptr) << error;

    animator->Update(0.0f);
    // A value that differs from the default of 0.5, so that the return to this controller further
    // down can show it was not kept.
    animator->SetFloat("Speed", 4.0f);
    animator->SetRuntimeAnimatorController(large);
    // Half a second at multipliers 1, 2 and 3 gives 0.5, 1.0 and 1.5; a layer reading another
    // layer's parameter or time would show here.
    animator->Update(0.5f);
    EXPECT_EQ(animator->layerCount(), 3);
    for (int l = 0; l < 3; ++l)  // a 1 s state at speed x P(l+1)
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(l).normalizedTime, 0.5f * (l + 1), 1e-5f) << l;
    EXPECT_FLOAT_EQ(animator->GetFloat("P9"), 9.0f);
    Calls().clear();
    animator->SetFloat("P9", 10.0f);
    animator->Update(0.0f);
    // Leaving A records nothing because just B carries a Recorder. The order shows the layers
    // being updated from first to last.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter B0 0", "enter B1 1", "enter B2 2"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName(Animator::StringToHash("B")));

    // Back to the small one by assigning the field: its defaults and states, not the large one's.
    animator->controller = controller;
    Calls().clear();
    animator->Update(0.0f);
    // The B states of the large controller do have Recorders, yet no exit is listed: changing the
    // controller drops the old states without sending them exit calls.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter Idle 0"}));
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Animator::StringToHash("Idle")));
    animator->Play("Walk");
    animator->Update(2.0f);  // 2 s clip x 0.5
    // 2 s x 0.5 / 2 s = 0.5, with Speed back at its default. Had the 4 set earlier survived, this
    // would be 4.0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // The clip is read as it is now, not as it was when the animator started on it.
    controller->animationClips()[0]->length = 4.0f;
    animator->Update(2.0f);
    // The part already played stays as it is, and the new length applies from here on: 0.5 + 2 s x
    // 0.5 / 4 s = 0.75.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 4.0f);
}

TEST_F(AnimatorFixture, ABehaviourSwitchingTheControllerMidUpdateEndsThatUpdate) {
    ASSERT_TRUE(switcherRegistered);
    std::string error;
    // One layer with one state, whose Switcher swaps the controller during the update of that
    // state.
    AnimatorController* small = AnimatorController::FromJson(R"({"layers": [{"name": "Only", "defaultState": "S",
        "states": [{"name": "S", "behaviours": [{"type": "Switcher"}]}]}]})", error);
    ASSERT_NE(small, nullptr) << error;
    // It has more layers than the controller it replaces, and the Recorder sits on the last one.
    // If the running update went on into the new layers, that Recorder would note it.
    Switcher::target = AnimatorController::FromJson(R"({"parameters": [{"name": "P0", "type": 1}],
      "layers": [{"name": "A", "defaultState": "X", "states": [{"name": "X"}]},
                 {"name": "B", "defaultState": "X", "states": [{"name": "X"}]},
                 {"name": "C", "defaultState": "X", "states": [{"name": "X", "behaviours": [{"type": "Recorder", "fields": {"label": "C"}}]}]}]})",
                                                    error);
    ASSERT_NE(Switcher::target, nullptr) << error;

    animator->SetRuntimeAnimatorController(small);
    // Switcher's GetFloat prepares the new controller while this update is still on the stack. The
    // half second belongs to the old controller and is not passed on.
    animator->Update(0.5f);
    // The new controller's layers were not walked with the old one's: they start from the
    // beginning at the next update.
    EXPECT_EQ(animator->runtimeAnimatorController(), Switcher::target);
    EXPECT_EQ(animator->layerCount(), 3);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(2).normalizedTime, 0.0f);
    EXPECT_TRUE(Calls().empty());
    animator->Update(0.25f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter C 2"}));
    // 0.25 and not 0.75: the time of the update that made the switch is not counted for the new
    // state.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(2).normalizedTime, 0.25f);
}

namespace {

// Parses a document that should be valid. It uses EXPECT because the fatal ASSERT macros cannot be
// used in a function that returns a value, so callers must check for null before they go on.
AnimatorController* Controller(const std::string& doc) {
    std::string error;
    AnimatorController* c = AnimatorController::FromJson(doc, error);
    EXPECT_NE(c, nullptr) << error << "\n" << doc;
    return c;
}

bool InState(const Animator* animator, int layer, const char* name) {
    return animator->GetCurrentAnimatorStateInfo(layer).IsName(Animator::StringToHash(name));
}

} // namespace

TEST(AnimatorTransitionTest, EachFormOfTransitionFiresExactlyWhenItHolds) {
    FrameStepper frames;
    struct Case {
        const char* transition;  // from A to B
        float f;                 // the Float parameter's value
        float dt;
        bool fires;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {R"("conditions": [{"mode": "If", "parameter": "On"}])", 0, 0.1f, true},
        {R"("conditions": [{"mode": "IfNot", "parameter": "On"}])", 0, 0.1f, false},
        {R"("conditions": [{"mode": "If", "parameter": "F"}])", nan, 0.1f, true},  // NaN is not 0
        {R"("conditions": [{"mode": "IfNot", "parameter": "F"}])", 0, 0.1f, true},
        {R"("conditions": [{"mode": "Greater", "parameter": "F", "threshold": 0.5}])", 0.6f, 0.1f, true},
        {R"("conditions": [{"mode": "Greater", "parameter": "F", "threshold": 0.5}])", 0.5f, 0.1f, false},
        {R"("conditions": [{"mode": "Greater", "parameter": "F", "threshold": 0.5}])", nan, 0.1f, false},
        {R"("conditions": [{"mode": "Less", "parameter": "F", "threshold": 0.5}])", 0.4f, 0.1f, true},
        {R"("conditions": [{"mode": "Less", "parameter": "F", "threshold": 0.5}])", nan, 0.1f, false},
        {R"("conditions": [{"mode": "Equals", "parameter": "I", "threshold": 3}])", 0, 0.1f, true},
        {R"("conditions": [{"mode": "Equals", "parameter": "I", "threshold": 4}])", 0, 0.1f, false},
        {R"("conditions": [{"mode": "NotEqual", "parameter": "I", "threshold": 3}])", 0, 0.1f, false},
        {R"("conditions": [{"mode": "NotEqual", "parameter": "F", "threshold": 3}])", nan, 0.1f, true},
        {R"("hasExitTime": true, "exitTime": 0.5)", 0, 0.4f, false},
        {R"("hasExitTime": true, "exitTime": 0.5)", 0, 0.5f, true},
        {R"("hasExitTime": true, "exitTime": 0.5, "conditions": [{"mode": "If", "parameter": "On"}])", 0, 0.4f, false},
        {R"("hasExitTime": true, "exitTime": 0.5, "conditions": [{"mode": "If", "parameter": "On"}])", 0, 0.6f, true},
        {R"("conditions": [{"mode": "If", "parameter": "On"}, {"mode": "Greater", "parameter": "F", "threshold": 0.5}])", 0.4f, 0.1f, false},
        {R"("conditions": [{"mode": "If", "parameter": "On"}, {"mode": "Greater", "parameter": "F", "threshold": 0.5}])", 0.6f, 0.1f, true},
        {R"("conditions": [])", 0, 0.1f, true},
    };
    for (const Case& c : cases) {
        // Four parameters: more than fit inside the animator with the multiplier's 1.
        AnimatorController* controller = Controller(R"({
          "parameters": [{"name": "F", "type": 1}, {"name": "I", "type": 3, "default": 3},
                         {"name": "On", "type": 4, "default": true}, {"name": "T", "type": 9}],
          "layers": [
            {"name": "Base", "defaultState": "Start",
             "states": [{"name": "Start", "transitions": [{"to": "A", "hasExitTime": true, "exitTime": 1}]},
                        {"name": "A", "transitions": [{"to": "B", )" + std::string(c.transition) + R"(}]}, {"name": "B"}]},
            {"name": "Other", "defaultState": "Z", "states": [{"name": "Z", "speed": 2}]}]})");
        ASSERT_NE(controller, nullptr);
        Animator* animator = GameObject::Create("Actor")->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        // Set before the first update, and it must survive the start of the animator, since the
        // transition from A is tested with it.
        animator->SetFloat("F", c.f);
        // Start has no clip, so one second takes it to its exit time of 1 and on to A, which
        // begins at time 0.
        animator->Update(1.0f);  // on to A (its transition is tested from the next update)
        ASSERT_TRUE(InState(animator, 0, "A")) << c.transition;
        animator->Update(c.dt);
        EXPECT_EQ(InState(animator, 0, "B"), c.fires) << c.transition << " F=" << c.f;
        // A fired transition enters B at 0, without the time of that update; otherwise A has
        // advanced by dt. The other layer runs at speed 2 through both updates, so for a dt of 0.1
        // it is expected at 2 x 1.1 = 2.2.
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.fires ? 0.0f : c.dt) << c.transition;
        // The layers after one that changed state are updated in the same update.
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 2 * (1 + c.dt)) << c.transition;
    }
}

TEST(AnimatorTransitionTest, AnyStateTransitionsSkipTheStatePlayingAndUseUpTheirTriggers) {
    FrameStepper frames;
    AnimatorController* controller = Controller(R"({
      "parameters": [{"name": "T", "type": 9}, {"name": "Q", "type": 4}],
      "layers": [{"name": "Base", "defaultState": "A",
        "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"mode": "If", "parameter": "Q"}]}]}, {"name": "B"}],
        "anyStateTransitions": [{"to": "A", "conditions": [{"mode": "If", "parameter": "T"}]}]}]})");
    ASSERT_NE(controller, nullptr);
    Animator* animator = GameObject::Create("Actor")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animator->Update(0.0f);
    animator->SetTrigger("T");
    // The time of 0.1 checked below shows that A was not restarted. The skipped transition also
    // leaves T set, which the loop further down depends on.
    animator->Update(0.1f);  // the any-state transition leads to A, where it already is
    EXPECT_TRUE(InState(animator, 0, "A"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
    // Unlike the trigger, a bool is not used up by a transition, so the way from A to B stays open
    // for the whole loop.
    animator->SetBool("Q", true);
    std::vector<bool> inB;
    for (int i = 0; i < 4; ++i) {
        // Update 1: T would lead to A, which is playing, so Q leads to B. Update 2: T is still set
        // and now leads from B to A, which clears it. Update 3: Q leads to B again. Update 4: T is
        // gone and B has no transitions of its own.
        animator->Update(0.1f);
        inB.push_back(InState(animator, 0, "B"));
    }
    // To B; back to A by the trigger that waited, which that uses up; to B again; and there it stays.
    EXPECT_EQ(inB, (std::vector<bool>{true, false, true, true}));
}

TEST_F(AnimatorFixture, APlayAskedForWhileLeavingAStateStaysPending) {
    ASSERT_TRUE(playOnExitRegistered);
    AnimatorController* c = Controller(R"({"layers": [{"name": "Base", "defaultState": "A",
        "states": [{"name": "A", "behaviours": [{"type": "PlayOnExit", "fields": {"target": "C"}}]},
                   {"name": "B"}, {"name": "C"}]}]})");
    ASSERT_NE(c, nullptr);
    animator->SetRuntimeAnimatorController(c);
    animator->Update(0.0f);
    // B is never entered: leaving A for it calls the behaviour, whose Play of C replaces this
    // request.
    animator->Play("B");
    // The Play asked for on the way out is the one taken, and it is still pending after: the
    // next update takes it again, from the start.
    for (int i = 0; i < 2; ++i) {
        animator->Update(0.25f);
        EXPECT_TRUE(InState(animator, 0, "C")) << i;
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << i;
    }
    // C has no behaviour that asks for anything when it is left, so nothing is pending by now and
    // the time runs on from 0.25 to 0.5.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorFixture, TheClipIsReadAsItIsNow) {
    AnimatorController* c = Controller(R"({"parameters": [{"name": "M", "type": 1, "default": 1}],
      "clips": [{"name": "Loop", "length": 2}],
      "layers": [{"name": "Base", "defaultState": "S", "states": [{"name": "S", "clip": "Loop"}]},
                 {"name": "Scaled", "defaultState": "S", "states": [{"name": "S", "clip": "Loop", "speedParameter": "M"}]}]})");
    ASSERT_NE(c, nullptr);
    // Refers to the same clip object the controller uses, so changes to its length and its
    // destruction reach the playing states.
    Ref<AnimationClip> clip = c->animationClips()[0];
    animator->SetRuntimeAnimatorController(c);
    animator->Update(0.0f);
    // The second layer plays the same clip at three times the rate, so each gain below is three
    // times that of the first layer.
    animator->SetFloat("M", 3.0f);
    auto times = [&] {
        return std::vector<float>{animator->GetCurrentAnimatorStateInfo(0).normalizedTime,
                                  animator->GetCurrentAnimatorStateInfo(1).normalizedTime};
    };
    animator->Update(1.0f);
    // 1 s / 2 s = 0.5, and 1.5 at the multiplier 3. The steps and lengths are chosen so that the
    // results are exact in binary, which allows comparing floats with EXPECT_EQ.
    EXPECT_EQ(times(), (std::vector<float>{0.5f, 1.5f}));
    clip->length = 4.0f;
    animator->Update(1.0f);
    // One more second over a length of 4 adds 0.25 and 0.75.
    EXPECT_EQ(times(), (std::vector<float>{0.75f, 2.25f}));
    clip->length = 0.0f;  // no length: a second
    animator->Update(0.25f);
    // With a length of one second, 0.25 s adds 0.25 and 0.75, to make 1.0 and 3.0. Nothing is
    // divided by the zero length.
    EXPECT_EQ(times(), (std::vector<float>{1.0f, 3.0f}));
    Object::DestroyImmediate(clip);  // gone: a second too
    animator->Update(0.5f);
    EXPECT_EQ(times(), (std::vector<float>{1.5f, 4.5f}));
}

// Follows what an animator plays when its controller, or the base behind an override controller,
// changes. The speeds 0.5 and 2 make the normalized time tell which controller is running and
// whether it started over.
TEST_F(AnimatorFixture, AnotherControllerIsPlayedFromTheNextStartOver) {
    AnimatorController* slow = Controller(R"({"layers": [{"name": "Base", "defaultState": "Slow",
        "states": [{"name": "Slow", "speed": 0.5}]}]})");
    AnimatorController* fast = Controller(R"({"layers": [{"name": "Base", "defaultState": "Fast",
        "states": [{"name": "Fast", "speed": 2}]}]})");
    ASSERT_TRUE(slow && fast);
    Ref<AnimatorOverrideController> over = Object::Create<AnimatorOverrideController>();
    over->SetRuntimeAnimatorController(slow);
    animator->SetRuntimeAnimatorController(over.get());
    animator->Update(1.0f);
    EXPECT_TRUE(InState(animator, 0, "Slow"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // The override's base changed under a started animator: it plays on what it started with...
    over->SetRuntimeAnimatorController(fast);
    animator->Update(1.0f);
    // 0.5 + 1 s x 0.5 = 1.0. Had the new base been picked up, the second would have added 2
    // instead.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // ...until it is given its controller again.
    animator->SetRuntimeAnimatorController(over.get());
    animator->Update(1.0f);
    EXPECT_TRUE(InState(animator, 0, "Fast"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f);
    // By the field, and with a controller that lost its state machine's base.
    animator->controller = slow;
    animator->Update(1.0f);
    // Slow begins again from 0, so the time is 0.5 and does not continue from the 2.0 of Fast.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    over->SetRuntimeAnimatorController(nullptr);
    animator->controller = over.get();
    animator->Update(1.0f);
    // An override without a base offers no state machine, so the animator ends up with no layers
    // and uninitialized, and the update does not fail.
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_FALSE(animator->isInitialized());
    // A disabled and enabled animator starts over too.
    animator->controller = fast;
    animator->Update(1.0f);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    animator->Update(0.5f);
    // 0.5 s x 2 = 1.0. Without the restart it would be 3.0, as Fast had already reached 2.0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

// The base controller of a playing override is destroyed (its bundle unloaded): the animator
// lets go of the state machine instead of reading it, and plays again once given another.
TEST_F(AnimatorFixture, AnOverrideWhoseBaseIsDestroyedStopsPlayingIt) {
    AnimatorController* slow = Controller(R"({"layers": [{"name": "Base", "defaultState": "Slow",
        "states": [{"name": "Slow", "speed": 0.5}]}]})");
    ASSERT_TRUE(slow);
    Ref<AnimatorOverrideController> over = Object::Create<AnimatorOverrideController>();
    over->SetRuntimeAnimatorController(slow);
    animator->SetRuntimeAnimatorController(over.get());
    animator->Update(1.0f);
    ASSERT_TRUE(InState(animator, 0, "Slow"));
    // Destroys the base while the override and the animator still refer to it. The next update has
    // to notice this before it touches the states.
    Object::DestroyImmediate(slow);
    animator->Update(1.0f);
    EXPECT_FALSE(animator->isInitialized());
    EXPECT_EQ(animator->layerCount(), 0);
    over->SetRuntimeAnimatorController(controller);
    // Changing the base of the override is not enough for an animator that has let go; it is
    // handed the override again to start on the new one.
    animator->SetRuntimeAnimatorController(over.get());
    animator->Update(0.1f);
    EXPECT_TRUE(InState(animator, 0, "Idle"));
}

// Rebuilds its animator on a new controller while its state is left (a behaviour that swaps
// the character's controller as an action ends): the old transition is not finished on the
// new state machine, and the leaving behaviour itself lives until its call returns.
class RebuildOnExit : public StateMachineBehaviour {
public:
    static inline AnimatorController* target = nullptr;
    // Read after the rebuild has replaced the state machine this behaviour belongs to. The text in
    // the log comes out whole only if the object is still alive at that point.
    std::string mark = "still here";
    void OnStateExit(Animator* animator, const AnimatorStateInfo&, int) override {
        animator->SetRuntimeAnimatorController(target);
        animator->GetFloat("P0");  // prepares it on the new controller at once
        Calls().push_back("left " + mark);
    }
};
const bool rebuildOnExitRegistered = StateMachineBehaviour::Register<RebuildOnExit>("RebuildOnExit");

TEST_F(AnimatorFixture, ABehaviourRebuildingTheAnimatorBetweenExitAndEnterEndsTheTransition) {
    ASSERT_TRUE(rebuildOnExitRegistered);
    // Z is the fourth state of its layer, while the replacing controller has a single one.
    // Finishing the old transition there would look for a state that does not exist.
    AnimatorController* leaving = Controller(R"({"parameters": [{"name": "Go", "type": 9}],
      "layers": [{"name": "Base", "defaultState": "A",
        "states": [{"name": "A", "behaviours": [{"type": "RebuildOnExit"}],
                    "transitions": [{"to": "Z", "conditions": [{"mode": "If", "parameter": "Go"}]}]},
                   {"name": "B"}, {"name": "C"}, {"name": "Z"}]}]})");
    RebuildOnExit::target = Controller(R"({"parameters": [{"name": "P0", "type": 1}],
      "layers": [{"name": "Only", "defaultState": "X", "states": [{"name": "X", "behaviours": [{"type": "Recorder", "fields": {"label": "X"}}]}]}]})");
    ASSERT_TRUE(leaving && RebuildOnExit::target);
    animator->SetRuntimeAnimatorController(leaving);
    animator->Update(0.1f);
    animator->SetTrigger("Go");
    animator->Update(0.1f);
    // Just the exit is recorded: X is not entered in the update that was broken off, although
    // GetFloat has already prepared the new controller.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"left still here"}));
    EXPECT_EQ(animator->runtimeAnimatorController(), RebuildOnExit::target);
    // A fresh update starts the new controller from its default state, and only now does X get its
    // enter call.
    animator->Update(0.1f);
    EXPECT_TRUE(InState(animator, 0, "X"));
    EXPECT_EQ(Calls().back(), "enter X 0");
}
