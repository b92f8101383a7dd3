/*
 * Checks buttons, toggles and sliders through the same pointer and key input a player would give,
 * and through direct setter calls. Button states are observed with StateProbe, which records each
 * transition before handing it on, while toggles and sliders are observed through their
 * onValueChanged events. Tests that use input add the event system after building their objects
 * and aim at screen positions taken from Centre. Several expectations depend on the order of the
 * steps, because selection, group membership and slider values carry over from one step to the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UITestSupport.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

namespace {

// Notes each state it is asked to show (0 normal .. 4 disabled).
class StateProbe : public Button {
    ZEMBLE_COMPONENT(StateProbe, Button)
public:
    std::vector<int> states;

protected:
    // Records first, then calls the base so that the button still shows the state as usual. The
    // numbers between the two ends are 1 highlighted, 2 pressed and 3 selected.
    void DoStateTransition(SelectionState state, bool instant) override {
        states.push_back(static_cast<int>(state));
        Button::DoStateTransition(state, instant);
    }
};

// The cast gives null for a component whose transform is not a RectTransform, so this is for UI
// objects only.
Vector2 Centre(Component* c) { return UIScene::ScreenCenter(dynamic_cast<RectTransform*>(c->transform())); }

} // namespace

ZEMBLE_REGISTER_COMPONENT(StateProbe)

TEST(Selectable, StatesFollowThePointerTheSelectionAndInteractable) {
    UIScene ui;
    auto* image = ui.Add<Image>("Button", {100, 40});
    auto* probe = image->gameObject()->AddComponent<StateProbe>();
    ui.AddEventSystem();
    // Setting up the button may already have recorded transitions. The next check compares the
    // whole list, so it must start empty to show that entering causes exactly one.
    probe->states.clear();

    ui.MoveMouse(Centre(image));
    EXPECT_EQ(probe->states, (std::vector<int>{1})) << "enter: highlighted";
    ui.Click(Centre(image), true);
    EXPECT_EQ(probe->states.back(), 2) << "press: pressed";
    EXPECT_EQ(ui.eventSystem->currentSelectedGameObject(), image->gameObject()) << "a press selects";
    // The pointer is still over the button here, so selected wins over highlighted.
    ui.Release();
    EXPECT_EQ(probe->states.back(), 3) << "release: selected";
    ui.MoveMouse({5, 5});
    EXPECT_EQ(probe->states.back(), 3) << "exit: still selected";
    ui.Click({5, 5});
    EXPECT_EQ(probe->states.back(), 0) << "a press elsewhere deselects";
    // Takes effect at once: the disabled state is checked without running a frame.
    probe->SetInteractable(false);
    EXPECT_EQ(probe->states.back(), 4);
}

TEST(Selectable, TheTintFadesTheRendererColour) {
    UIScene ui;
    auto* image = ui.Add<Image>("Button", {100, 40});
    auto* button = image->gameObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.highlightedColor = Color::black;
    // Two frames of 0.1 s cover the fade: red goes from 1 to 0.5 to 0 as white turns into black,
    // while alpha is 1 at both ends and must not dip between them.
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
    ui.AddEventSystem();
    EXPECT_EQ(image->canvasRenderer()->GetColor(), Color::white);

    // Queued by hand instead of with ui.MoveMouse, so that the one 0.1 s frame both delivers the
    // move and advances the fade by half.
    Input::QueueMouseMove(Centre(image));
    ui.frames.Step(1, 0.1);
    Color half = image->canvasRenderer()->GetColor();
    EXPECT_NEAR(half.r, 0.5f, 0.01f);
    EXPECT_NEAR(half.a, 1.0f, 1e-5f);
    EXPECT_EQ(image->color(), Color::white) << "the graphic's own colour stays";
    ui.frames.Step(1, 0.1);
    EXPECT_EQ(image->canvasRenderer()->GetColor(), Color::black);
}

TEST(Selectable, ANonInteractableGroupDisablesAndAButtonReactsToNothing) {
    UIScene ui;
    auto* panel = ui.Add<Image>("Panel", {300, 200});
    auto* image = ui.Add<Image>("Button", {100, 40}, {}, panel->transform());
    auto* probe = image->gameObject()->AddComponent<StateProbe>();
    int clicks = 0;
    probe->onClick.AddListener(Events::UIAction<>([&] { ++clicks; }));
    ui.AddEventSystem();
    ui.Click(Centre(image));
    EXPECT_EQ(clicks, 1);

    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the parent panel; the button's own interactable flag is never touched, yet
    // it goes to disabled straight away.
    group->SetInteractable(false);
    EXPECT_FALSE(probe->IsInteractable());
    EXPECT_EQ(probe->states.back(), 4);
    ui.frames.Step();
    ui.Click(Centre(image));
    // Tries the keyboard as well as the pointer, as neither may reach onClick; the count stays at
    // 1.
    Input::QueueKeyPress(KeyCode::Return);
    ui.frames.Step();
    EXPECT_EQ(clicks, 1);

    // A group below that ignores its parents lets it work again.
    auto* inner = image->gameObject()->AddComponent<CanvasGroup>();
    // The panel's group is still non-interactable; the button works because the lookup stops at
    // this inner group.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(probe->IsInteractable());
    ui.frames.Step();
    ui.Click(Centre(image));
    EXPECT_EQ(clicks, 2);
    // Submit on the selected button.
    Input::QueueKeyPress(KeyCode::Return);
    // The click just before selected the button, and the selected object is the one that receives
    // the submit.
    ui.frames.Step();
    EXPECT_EQ(clicks, 3);
}

TEST(Toggle, AGroupWithoutSwitchOffKeepsOneOnWithOneEventPerChange) {
    UIScene ui;
    auto* groupGo = ui.Add<Image>("Group", {10, 10});
    auto* group = groupGo->gameObject()->AddComponent<ToggleGroup>();
    auto* a = ui.Add<Image>("A", {10, 10})->gameObject()->AddComponent<Toggle>();
    auto* b = ui.Add<Image>("B", {10, 10})->gameObject()->AddComponent<Toggle>();
    a->SetGroup(group);
    // B joins while A is already on, so it stays off. Joining first would have turned it on
    // instead.
    b->SetGroup(group);
    EXPECT_TRUE(a->isOn()) << "the first to join is turned on";
    EXPECT_FALSE(b->isOn());
    std::vector<std::string> events;
    // The listeners are added after joining, so that turning A on automatically is not among the
    // events.
    a->onValueChanged.AddListener(Events::UIAction<bool>([&](bool on) { events.push_back(std::string("A ") + (on ? "on" : "off")); }));
    b->onValueChanged.AddListener(Events::UIAction<bool>([&](bool on) { events.push_back(std::string("B ") + (on ? "on" : "off")); }));

    b->SetIsOn(true);
    // The order matters to listeners: the old toggle reports off before the new one reports on.
    EXPECT_EQ(events, (std::vector<std::string>{"A off", "B on"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    events.clear();
    // Neither call changes anything: B is already on, and turning it off is refused while the
    // group must keep one on. So neither raises an event.
    b->SetIsOn(true);
    b->SetIsOn(false);
    EXPECT_TRUE(b->isOn()) << "the last one on stays on";
    EXPECT_TRUE(events.empty());

    group->SetAllowSwitchOff(true);
    // The false argument turns the toggles off silently, which the empty event list confirms.
    // Switching off has to be allowed first.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_TRUE(events.empty());
    // A toggle that never joined the group may not report to it; the call throws instead of
    // ignoring it.
    EXPECT_THROW(group->NotifyToggleOn(ui.Add<Image>("Stranger", {1, 1})->gameObject()->AddComponent<Toggle>()), std::invalid_argument);
}

TEST(Toggle, AClickFlipsItAndTheGraphicFollows) {
    UIScene ui;
    auto* image = ui.Add<Image>("Toggle", {40, 40});
    auto* check = ui.Add<Image>("Check", {20, 20}, {}, image->transform());
    // The check mark lies over the centre of the toggle, where the clicks land. Without a raycast
    // target it lets them through to the toggle's own image.
    check->SetRaycastTarget(false);
    auto* toggle = image->gameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    // With no transition the graphic's alpha jumps straight to 1 or 0, so it can be read right
    // after the click without waiting for a fade.
    toggle->toggleTransition = Toggle::ToggleTransition::None;
    ui.AddEventSystem();
    ui.Click(Centre(image));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 1.0f);
    ui.frames.Step();
    ui.Click(Centre(image));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 0.0f);
}

TEST(Slider, ClampsRoundsAndRaisesOnlyOnChange) {
    UIScene ui;
    auto* slider = ui.Add<Image>("Slider", {200, 20})->gameObject()->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener(Events::UIAction<float>([&](float v) { seen.push_back(v); }));
    slider->SetMaxValue(10);
    struct Case {
        float input;
        bool whole;
        float expected;
    };
    // The cases run in order on one slider whose range is 0 to 10, so whether an event is raised
    // depends on the case before. The last one, 5.2, rounds to the 5 already set and adds nothing
    // to `seen`.
    const Case cases[] = {{4.4f, false, 4.4f}, {12, false, 10}, {-3, false, 0}, {4.4f, true, 4}, {4.6f, true, 5}, {5.2f, true, 5}};
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.input);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.input;
    }
    EXPECT_EQ(seen, (std::vector<float>{4.4f, 10, 0, 4, 5})) << "5.2 rounds to the 5 it was";
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    // Whole numbers are still on from the last case: 0.33 of 10 is 3.3, which becomes 3.
    slider->SetNormalizedValue(0.33f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST(Slider, PressAndDragSetTheValueAndPlaceTheFill) {
    UIScene ui;
    auto* bar = ui.Add<Image>("Slider", {200, 20});
    auto* area = ui.Add<Image>("FillArea", {200, 20}, {}, bar->transform());
    // Has no size of its own: the slider stretches it by moving its anchors, so anchorMax.x equals
    // the normalized value.
    auto* fill = ui.Add<Image>("Fill", {0, 0}, {}, area->transform());
    fill->SetRaycastTarget(false);
    area->SetRaycastTarget(false);
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill->rectTransform());
    ui.AddEventSystem();
    // The middle of the bar's left edge, half of its 200 width from the centre. With the default
    // range of 0 to 1, an offset of 50 gives 50 / 200 = 0.25, 150 gives 0.75, and 400 lies past
    // the end and gives 1.
    Vector2 left = Centre(bar) - Vector2(100, 0);
    ui.Click(left + Vector2(50, 0), true);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(fill->rectTransform()->anchorMax().x, 0.25f, 1e-4f);
    ui.MoveMouse(left + Vector2(150, 0));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    ui.MoveMouse(left + Vector2(400, 0));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ui.Release();
}
