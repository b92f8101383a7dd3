/*
 * Opens and closes accordion sections in a small scroll view and checks the active state,
 * preferred height and spacing of their content blocks, with and without animation. AccordionScene
 * builds the view, its list and the accordion, which holds the transition and duration the
 * sections use, and AddSection appends a header with its block. Tests change a section through
 * SetIsOn and step frames by hand, because a tween measures and moves only while frames run.
 */
#include <gtest/gtest.h>

#include "framework/ui/views/Accordion.h"
#include "framework/ui/views/AccordionElement.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using Takrel::Accordion;
using Takrel::AccordionElement;

namespace {

// A 300-high scroll view whose content stacks sections (a 30-high header and a block of two
// 40-high rows 10 apart: 90 when open).
struct AccordionScene {
    UITests::UIScene ui{800, 600};
    UI::ScrollRect* scroll = nullptr;
    RectTransform* list = nullptr;
    Accordion* accordion = nullptr;

    explicit AccordionScene(Accordion::Transition transition) {
        auto* view = ui.Add<UI::Image>("View", {200, 300});
        scroll = view->gameObject()->AddComponent<UI::ScrollRect>();
        list = ui.Add<UI::VerticalLayoutGroup>("List", {200, 300}, {0, 0}, view->transform())->GetComponent<RectTransform>();
        // The list takes over its children's heights, so a section's preferred height decides the
        // room it gets, and the fitter below sizes the list to the sum.
        list->GetComponent<UI::VerticalLayoutGroup>()->SetChildControlHeight(true);
        list->gameObject()->AddComponent<UI::ContentSizeFitter>()->SetVerticalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(list);
        accordion = view->gameObject()->AddComponent<Accordion>();
        accordion->transitionType = transition;
    }

    AccordionElement* AddSection(bool on, UI::ToggleGroup* group = nullptr) {
        GameObject* header = GameObject::Create("Header");
        // The header stays inactive until content, isOn_ and the group are set, because the
        // element's initialisation applies the state to the content and needs them in place.
        header->SetActive(false);
        header->AddComponent<RectTransform>()->SetParent(list, false);
        header->AddComponent<UI::LayoutElement>()->SetPreferredHeight(30);
        // The height of 10 is only a start: the natural height comes from the rows, 40 + 10 + 40 =
        // 90.
        auto* block = ui.Add<UI::VerticalLayoutGroup>("Block", {200, 10}, {0, 0}, list);
        block->SetSpacing(10);
        block->SetChildControlHeight(true);
        for (int i = 0; i < 2; ++i) ui.Add<UI::LayoutElement>("Row", {200, 40}, {0, 0}, block->transform())->SetPreferredHeight(40);
        auto* element = header->AddComponent<AccordionElement>();
        element->content = block->gameObject()->AddComponent<UI::LayoutElement>();
        // Written to the field and not through SetIsOn, so the section starts in this state
        // instead of being toggled into it.
        element->isOn_ = on;
        if (group) element->SetGroup(group);
        header->SetActive(true);
        return element;
    }
};

TEST(Accordion, InstantOpensAndClosesInTheCall) {
    AccordionScene s(Accordion::Transition::Instant);
    AccordionElement* section = s.AddSection(false);
    EXPECT_FALSE(section->content->gameObject()->activeSelf()) << "initialisation applies the state";
    EXPECT_EQ(section->content->preferredHeight(), 0.0f);
    section->SetIsOn(true);
    EXPECT_TRUE(section->content->gameObject()->activeSelf());
    // A preferred height of -1 leaves the LayoutElement without a say, so the block takes its
    // natural height from its rows.
    EXPECT_EQ(section->content->preferredHeight(), -1.0f);
    section->SetIsOn(false);
    EXPECT_FALSE(section->content->gameObject()->activeSelf());
    EXPECT_EQ(section->content->preferredHeight(), 0.0f);
    EXPECT_EQ(section->transition(), UI::Selectable::Transition::None);
}

TEST(Accordion, TweenOpensFromTheNextFrameToTheNaturalHeight) {
    AccordionScene s(Accordion::Transition::Tween);
    AccordionElement* section = s.AddSection(false);
    // Outlasts an animation, which ends within 11 steps below, so the toggle starts from a settled
    // closed section.
    s.ui.frames.Step(12);
    ASSERT_FALSE(section->content->gameObject()->activeSelf());
    section->SetIsOn(true);
    EXPECT_TRUE(section->content->gameObject()->activeSelf()) << "active at once";
    s.ui.frames.Step();
    EXPECT_EQ(section->tweenTo, 90.0f) << "measured the frame after the toggle";
    EXPECT_EQ(section->content->preferredHeight(), 0.0f) << "the first animated frame starts at 0";
    EXPECT_EQ(section->contentLayout->spacing(), 0.0f);
    s.ui.frames.Step(4);
    EXPECT_GT(section->content->preferredHeight(), 0.0f);
    EXPECT_LT(section->content->preferredHeight(), 90.0f);
    // Step 11 since the toggle: one to measure, four into the movement, six to finish.
    s.ui.frames.Step(6);
    EXPECT_EQ(section->content->preferredHeight(), 90.0f) << "ends exactly at the natural height";
    EXPECT_EQ(section->contentLayout->spacing(), 10.0f);
    EXPECT_LT(section->tween, 0.0f);

    section->SetIsOn(false);
    s.ui.frames.Step(5);
    EXPECT_TRUE(section->content->gameObject()->activeSelf()) << "active until the animation ends";
    s.ui.frames.Step(6);
    EXPECT_FALSE(section->content->gameObject()->activeSelf());
    EXPECT_EQ(section->content->preferredHeight(), 0.0f);
}

TEST(Accordion, ZeroDurationLandsOnTheFirstMeasuredFrame) {
    AccordionScene s(Accordion::Transition::Tween);
    s.accordion->transitionDuration = 0;
    AccordionElement* section = s.AddSection(false);
    s.ui.frames.Step(2);
    section->SetIsOn(true);
    s.ui.frames.Step();
    EXPECT_EQ(section->content->preferredHeight(), 90.0f);
    // A tween below 0 means none is running, so with no duration measuring and landing share one
    // frame.
    EXPECT_LT(section->tween, 0.0f);
}

TEST(Accordion, AGroupCancelsTheClosingSectionsScroll) {
    AccordionScene s(Accordion::Transition::Instant);
    auto* group = s.scroll->gameObject()->AddComponent<UI::ToggleGroup>();
    AccordionElement* a = s.AddSection(true, group);
    AccordionElement* b = s.AddSection(false, group);
    s.ui.frames.Step();
    // Stands for a scroll still pending on a; -1 is the value for none. Turning b on makes the
    // group switch a off, and the next step drops the scroll.
    a->normalizePosition = 0.5f;
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    s.ui.frames.Step();
    EXPECT_EQ(a->normalizePosition, -1.0f);
}

} // namespace
