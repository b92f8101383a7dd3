/*
 * Checks how components placed beside a toggle or button pass its state on to other objects. Tests
 * add the component to an inactive widget, fill in its references and only then activate it, so
 * the enabling step already sees the full set-up. State changes come from SetIsOn, which raises
 * the change event, or SetIsOnWithoutNotify, which does not. Timed effects advance only through
 * ui.frames.Step with a fixed frame time, so intermediate values can be checked exactly.
 */
#include <gtest/gtest.h>

#include "framework/ui/display/ButtonActivator.h"
#include "framework/ui/display/ButtonEx.h"
#include "framework/ui/display/ButtonTransition.h"
#include "framework/ui/display/ToggleActivator.h"
#include "framework/ui/display/ToggleAnimator.h"
#include "framework/ui/display/ToggleColor.h"
#include "framework/ui/display/ToggleInteractable.h"
#include "framework/ui/display/ToggleSprite.h"
#include "framework/ui/effects/UIGrayscale.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/UITestSupport.h"

namespace {

using Zemble::GameObject;
using Zemble::Ref;
using Zemble::UI::Toggle;

// Each test gets its own scene, so frame time and widgets do not carry over from one test to the
// next.
class ReactionsTest : public ::testing::Test {
protected:
    // An inactive object with a toggle (state `on`); activate it once the component is set.
    Toggle* MakeToggle(bool on) {
        auto* toggle = ui.Add<Toggle>("Toggle", {40, 40});
        toggle->gameObject()->SetActive(false);
        // The starting state is set silently, so whatever a component shows after activation comes
        // from its own enabling and not from a change event.
        toggle->SetIsOnWithoutNotify(on);
        return toggle;
    }
    UITests::UIScene ui;
};

TEST_F(ReactionsTest, ToggleActivatorAppliesTwiceOnTheFirstFrameAndSwitchesAtOnceUnderAnInactiveParent) {
    Toggle* toggle = MakeToggle(true);
    auto* activator = toggle->gameObject()->AddComponent<Takrel::ToggleActivator>();
    GameObject* shown = GameObject::Create("Shown");
    activator->actives = {Ref<GameObject>(shown)};
    toggle->gameObject()->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
    // Hidden by hand while the toggle stays on, so only a second application by the component can
    // show it again.
    shown->SetActive(false);
    ui.frames.Step();
    EXPECT_TRUE(shown->activeSelf()) << "applied again on the first frame";

    // Fade mode: under an inactive parent the object switches at once, its alpha untouched.
    activator->transitionMode = Takrel::TransitionModeEnum::Fade;
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* faded = GameObject::Create("Faded");
    faded->transform()->SetParent(parent->transform());
    auto* group = faded->AddComponent<Zemble::CanvasGroup>();
    group->SetAlpha(0.3f);
    faded->SetActive(false);
    activator->actives = {Ref<GameObject>(faded)};
    // The toggle is already on, so it goes off first to make the following call a real change.
    // Both changes happen with no frame step between them, so a fade that needed frames would
    // leave the object hidden or its alpha moved from 0.3.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_TRUE(faded->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);

    // With an active parent it fades over the transition time, then takes its final state.
    parent->SetActive(true);
    group->SetAlpha(1.0f);
    toggle->SetIsOn(false);
    // The object has to stay active while it fades out, because its final inactive state is taken
    // only when the fade ends.
    EXPECT_TRUE(faded->activeSelf());
    // The alpha goes from 1 to 0.5 in 0.05 s, and the second step brings the total to 0.1 s, where
    // the object is switched off.
    ui.frames.Step(1, 0.05);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    ui.frames.Step(1, 0.05);
    EXPECT_FALSE(faded->activeSelf());
}

TEST_F(ReactionsTest, ToggleColorIsTheMeanHalfWayAndHidesWhenTransparent) {
    Toggle* toggle = MakeToggle(false);
    auto* image = ui.Add<Zemble::UI::Image>("Tint", {10, 10});
    image->SetColor(Zemble::Color(1, 1, 1, 1));
    auto* tint = toggle->gameObject()->AddComponent<Takrel::ToggleColor>();
    tint->graphic = Ref<Zemble::UI::Graphic>(image);
    // Both colour and alpha go from 1 to 0, so half way each channel is 0.5. Alpha 0 at the end is
    // what disables the image, which must stay enabled until then.
    tint->toggledColor = Zemble::Color(0, 0, 0, 0);
    toggle->gameObject()->SetActive(true);
    toggle->SetIsOn(true);
    ui.frames.Step(1, 0.05);
    Zemble::Color c = image->color();
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_TRUE(image->enabled());
    ui.frames.Step(1, 0.05);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(image->enabled());

    // Without a transition: off to a transparent own colour hides, on shows again.
    Zemble::Object::DestroyImmediate(tint);
    // The image now has alpha 0 before the new component wakes, so that becomes its off colour.
    // The image is enabled by hand because the finished fade above left it disabled.
    image->SetColor(Zemble::Color(1, 1, 1, 0));
    image->SetEnabled(true);
    toggle->gameObject()->SetActive(false);
    auto* instant = toggle->gameObject()->AddComponent<Takrel::ToggleColor>();
    instant->graphic = Ref<Zemble::UI::Graphic>(image);
    // With no transition time the result has to be there right after SetIsOn, so no frame is
    // stepped before the checks below.
    instant->transitTime = 0;
    toggle->gameObject()->SetActive(true);
    // The toggle is still on from the first half, so this is a real change to off.
    toggle->SetIsOn(false);
    EXPECT_FALSE(image->enabled());
    toggle->SetIsOn(true);
    EXPECT_TRUE(image->enabled());
    // No toggledColor was set on this component, so the alpha of 1 comes from its default.
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(ReactionsTest, ToggleAnimatorWaitsForItsAnimatorWithTheStateOfThatFrame) {
    std::string error;
    auto* controller = Zemble::AnimatorController::FromJson(
        R"({"parameters": [{"name": "On", "type": 4}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})", error);
    ASSERT_NE(controller, nullptr) << error;
    GameObject* actor = GameObject::Create("Actor");
    auto* animator = actor->AddComponent<Zemble::Animator>();
    Toggle* toggle = MakeToggle(true);
    auto* mirror = toggle->gameObject()->AddComponent<Takrel::ToggleAnimator>();
    mirror->animator = Ref<Zemble::Animator>(animator);
    mirror->stateName = "On";
    toggle->gameObject()->SetActive(true);
    ui.frames.Step();
    // The animator has no controller yet, so the component has nowhere to write the toggle's state
    // and must keep waiting.
    EXPECT_FALSE(animator->isInitialized());
    // Going off silently makes the SetIsOn(true) below a real change that raises the event while
    // the animator is not ready. The silent off after it leaves the event's value (true) and the
    // current state (false) different, so the later check shows which of them was written.
    toggle->SetIsOnWithoutNotify(false);
    animator->SetRuntimeAnimatorController(controller);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);  // the state of the frame the animator is ready in
    // Initialization may take a few frames, so up to five are tried. The lambda wraps the loop in
    // one expression, and the assertion stops the test if the animator never becomes ready.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 5 && !animator->isInitialized(); ++i) ui.frames.Step();
        return animator->isInitialized();
    }());
    // One more frame gives the waiting component its chance to write after the animator is ready.
    ui.frames.Step();
    EXPECT_FALSE(animator->GetBool("On"));
    // Once the animator is ready a change is written directly, with no frame step in between.
    toggle->SetIsOn(true);
    EXPECT_TRUE(animator->GetBool("On"));
}

TEST_F(ReactionsTest, InteractableSpriteAndButtonActivatorFollowTheirWidgets) {
    Toggle* toggle = MakeToggle(false);
    auto* a = ui.Add<Zemble::UI::Button>("A", {10, 10});
    auto* b = ui.Add<Zemble::UI::Button>("B", {10, 10});
    auto* interact = toggle->gameObject()->AddComponent<Takrel::ToggleInteractable>();
    interact->actives = {Ref<Zemble::UI::Selectable>(a)};
    interact->deactives = {Ref<Zemble::UI::Selectable>(b)};
    auto* image = ui.Add<Zemble::UI::Image>("Icon", {10, 10});
    auto* origin = Zemble::Object::Create<Zemble::Sprite>();
    auto* on = Zemble::Object::Create<Zemble::Sprite>();
    // The sprite present before activation is the one expected back when the toggle goes off.
    image->SetSprite(origin);
    auto* sprite = toggle->gameObject()->AddComponent<Takrel::ToggleSprite>();
    sprite->image = Ref<Zemble::UI::Image>(image);
    sprite->toggledSprite = Ref<Zemble::Sprite>(on);
    auto* flip = toggle->gameObject()->AddComponent<Takrel::ButtonActivator>();
    GameObject* panel = GameObject::Create("Panel");
    flip->objects = {Ref<GameObject>(panel)};
    toggle->gameObject()->SetActive(true);
    // Enabling alone applies the off state, since no change event has been raised yet.
    EXPECT_FALSE(a->interactable());
    EXPECT_TRUE(b->interactable());

    toggle->SetIsOn(true);
    EXPECT_TRUE(a->interactable());
    EXPECT_FALSE(b->interactable());
    EXPECT_EQ(image->sprite(), on);
    // The panel starts active and turning on flips it to inactive. If turning off flipped it too,
    // it would be active again at the last check.
    EXPECT_FALSE(panel->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_EQ(image->sprite(), origin);
    EXPECT_FALSE(panel->activeSelf()) << "turning off flips nothing";
}

TEST_F(ReactionsTest, ADestroyedComponentIsNeverCalled) {
    Toggle* toggle = MakeToggle(false);
    auto* activator = toggle->gameObject()->AddComponent<Takrel::ToggleActivator>();
    auto* interact = toggle->gameObject()->AddComponent<Takrel::ToggleInteractable>();
    auto* flip = toggle->gameObject()->AddComponent<Takrel::ButtonActivator>();
    GameObject* shown = GameObject::Create("Shown");
    GameObject* panel = GameObject::Create("Panel");
    auto* button = ui.Add<Zemble::UI::Button>("A", {10, 10});
    activator->actives = {Ref<GameObject>(shown)};
    interact->actives = {Ref<Zemble::UI::Selectable>(button)};
    flip->objects = {Ref<GameObject>(panel)};
    toggle->gameObject()->SetActive(true);
    // Lets the activator's second application on its first frame pass before the listeners are
    // changed.
    ui.frames.Step();
    // A listener that runs first destroys the three within the same change.
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([&](bool) {
        Zemble::Object::DestroyImmediate(activator);
        Zemble::Object::DestroyImmediate(interact);
        Zemble::Object::DestroyImmediate(flip);
    });
    // It drives the same button, so a call to it after its destruction would make the button
    // interactable and fail the check below.
    auto* again = toggle->gameObject()->AddComponent<Takrel::ToggleInteractable>();
    again->actives = {Ref<Zemble::UI::Selectable>(button)};
    ui.frames.Step();
    Zemble::Object::DestroyImmediate(again);
    toggle->SetIsOn(true);
    // These are still the values from before the change: the off state hid the object and blocked
    // the button, and the panel keeps the active state it was created with.
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(panel->activeSelf());
}

// Opens the state transition to the tests, which pass the state as a plain number: 0 normal, 1
// highlighted, 2 pressed, 3 selected, 4 disabled. Transitions are asked for as instant, so results
// can be checked without stepping frames.
class ProbeButton : public Takrel::ButtonEx {
    ZEMBLE_COMPONENT(ProbeButton, Takrel::ButtonEx)
public:
    void Show(int state) { DoStateTransition(static_cast<SelectionState>(state), true); }
};

TEST_F(ReactionsTest, ButtonExAnnouncesStatesButSelectedAndTransitionSetsGreyLevels) {
    auto* button = ui.Add<ProbeButton>("Button", {40, 40});
    GameObject* go = button->gameObject();
    go->SetActive(false);
    auto* grey = go->AddComponent<Takrel::UIGrayscale>();
    auto* transition = go->AddComponent<Takrel::ButtonTransition>();
    transition->gryascale = Ref<Takrel::UIGrayscale>(grey);
    transition->highlightedGray = 200;
    transition->pressedGray = 100;
    transition->disabledGray = 30;
    button->SetInteractable(false);
    go->SetActive(true);
    EXPECT_EQ(grey->GrayScale(), 30) << "disabled level at enable on a non-interactable button";

    // The recorders are added after activation, so the disabled state applied at enable leaves no
    // entry. Showing 2, 3, 1 and 0 then yields just "pressed" and "normal", as selected and
    // highlighted raise neither event.
    std::vector<std::string> raised;
    button->ToNormalEvent.Add([&] { raised.push_back("normal"); });
    button->ToPressedEvent.Add([&] { raised.push_back("pressed"); });
    button->Show(2);
    EXPECT_EQ(grey->GrayScale(), 100);
    button->Show(3);
    EXPECT_EQ(grey->GrayScale(), 100) << "selected keeps the previous level";
    button->Show(1);
    EXPECT_EQ(grey->GrayScale(), 200);
    button->Show(0);
    EXPECT_EQ(grey->GrayScale(), 255);
    EXPECT_EQ(raised, (std::vector<std::string>{"pressed", "normal"}));

    Zemble::Object::DestroyImmediate(transition);
    // State 4 would set the disabled level of 30 if the transition were still listening.
    button->Show(4);
    EXPECT_EQ(grey->GrayScale(), 255) << "a destroyed transition no longer listens";
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(ProbeButton)
