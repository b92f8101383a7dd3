// Pointer pass-through: a caught click handed to the element below, and stacked pass-through
// elements that do not loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/binding/PassPointerClickEvent.h"
#include "framework/ui/binding/PassPointerDownEvent.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Image.h"
#include "support/UITestSupport.h"

namespace {

// Checks how a pointer event caught by a front element is repeated on the one behind it. Heard
// writes each press, click and submit as the object's name plus the kind into one static journal,
// so the order across objects can be compared. Dismisser sits behind and removes the overlay in
// the middle of the hand-over. The journal outlives the scenes, so each run clears it, then stacks
// images of equal size, adds the event system and clicks the centre.
class Heard : public Zemble::ScriptBehaviour,
              public Zemble::EventSystems::IPointerClickHandler,
              public Zemble::EventSystems::IPointerDownHandler,
              public Zemble::EventSystems::ISubmitHandler {
    ZEMBLE_COMPONENT(Heard, Zemble::ScriptBehaviour)
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void OnPointerClick(Zemble::EventSystems::PointerEventData&) override { Journal().push_back(gameObject()->name() + ".click"); }
    void OnPointerDown(Zemble::EventSystems::PointerEventData&) override { Journal().push_back(gameObject()->name() + ".down"); }
    void OnSubmit(Zemble::EventSystems::BaseEventData&) override { Journal().push_back(gameObject()->name() + ".submit"); }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(Heard)

TEST(PassEvent, AnOverlayHandsItsClickToTheElementBelow) {
    UITests::UIScene ui;
    Heard::Journal().clear();
    auto* button = ui.Add<Zemble::UI::Image>("C", {100, 100});
    button->gameObject()->AddComponent<Heard>();
    auto* overlay = ui.Add<Zemble::UI::Image>("A", {100, 100}); // later sibling: in front
    overlay->gameObject()->AddComponent<Heard>();
    overlay->gameObject()->AddComponent<Takrel::PassPointerClickEvent>();
    overlay->gameObject()->AddComponent<Takrel::PassPointerDownEvent>();
    ui.AddEventSystem();
    ui.Click(UITests::UIScene::ScreenCenter(overlay->rectTransform()));
    // The press reaches A and is passed to C. On release A hears its own click first, then C gets
    // a submit followed by the click.
    EXPECT_EQ(Heard::Journal(), (std::vector<std::string>{"A.down", "C.down", "A.click", "C.submit", "C.click"}));

    // Alone, there is nothing below to pass to.
    Zemble::Object::DestroyImmediate(button->gameObject());
    ui.Update();
    Heard::Journal().clear();
    ui.Click(UITests::UIScene::ScreenCenter(overlay->rectTransform()));
    EXPECT_EQ(Heard::Journal(), (std::vector<std::string>{"A.down", "A.click"}));
}

TEST(PassEvent, StackedPassThroughStopsAtTheSecondOne) {
    UITests::UIScene ui;
    Heard::Journal().clear();
    auto* c = ui.Add<Zemble::UI::Image>("C", {100, 100});
    c->gameObject()->AddComponent<Heard>();
    auto* b = ui.Add<Zemble::UI::Image>("B", {100, 100});
    // B has no Heard, so a click passed to it leaves no entry of its own.
    auto* passB = b->gameObject()->AddComponent<Takrel::PassPointerClickEvent>();
    auto* a = ui.Add<Zemble::UI::Image>("A", {100, 100});
    a->gameObject()->AddComponent<Heard>();
    auto* passA = a->gameObject()->AddComponent<Takrel::PassPointerClickEvent>();
    ui.AddEventSystem();
    ui.Click(UITests::UIScene::ScreenCenter(a->rectTransform()));
    // A passes its click to B, and B does not pass it on to C. The press stays with A, since no
    // element here passes presses.
    EXPECT_EQ(Heard::Journal(), (std::vector<std::string>{"A.down", "A.click"})) << "C hears nothing, nothing loops";
    // The flags have to be back to false after the click, even though the chain was cut short.
    EXPECT_FALSE(passA->passing);
    EXPECT_FALSE(passB->passing);
}

namespace {

// Below the overlay: its submit handler dismisses the overlay, as a "close" button under a
// pass-through mask does.
class Dismisser : public Zemble::ScriptBehaviour, public Zemble::EventSystems::ISubmitHandler {
    ZEMBLE_COMPONENT(Dismisser, Zemble::ScriptBehaviour)
public:
    // Turns false once the overlay is destroyed, which the check in OnSubmit relies on.
    Zemble::Ref<Zemble::GameObject> overlay;
    bool destroy = true;
    void OnSubmit(Zemble::EventSystems::BaseEventData&) override {
        // Written before the check, so a second submit would show in the journal even with the
        // overlay gone.
        Heard::Journal().push_back("dismiss");
        if (!overlay) return;
        // This runs while the overlay's own pass component is still handing over the click, so
        // that component is destroyed in the middle of its call.
        if (destroy) Zemble::Object::DestroyImmediate(overlay.get());
        else overlay->SetActive(false);
    }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(Dismisser)

TEST(PassEvent, AnOverlayDismissedByTheSubmitBelowHandsNoClickAfterIt) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        UITests::UIScene ui;
        Heard::Journal().clear();
        auto* below = ui.Add<Zemble::UI::Image>("C", {100, 100});
        // Heard is added before Dismisser, and the journal shows them called in that order:
        // "C.submit", then "dismiss".
        below->gameObject()->AddComponent<Heard>();
        auto* dismisser = below->gameObject()->AddComponent<Dismisser>();
        auto* overlay = ui.Add<Zemble::UI::Image>("A", {100, 100});
        // Held through a Ref because the component no longer exists after the click when destroy
        // is true.
        Zemble::Ref<Takrel::PassPointerClickEvent> pass(overlay->gameObject()->AddComponent<Takrel::PassPointerClickEvent>());
        dismisser->overlay = overlay->gameObject();
        dismisser->destroy = destroy;
        ui.AddEventSystem();
        ui.Click(UITests::UIScene::ScreenCenter(overlay->rectTransform()));
        // The overlay carries no Heard, so there is no "A.click". A "C.click" at the end would
        // mean the hand-over went on after the dismissal.
        EXPECT_EQ(Heard::Journal(), (std::vector<std::string>{"C.submit", "dismiss"}))
            << "the click is not handed over after the overlay went";
        if (!destroy) {
            // A hidden overlay still exists and may be shown again, so its flag must not stay set.
            ASSERT_TRUE(pass);
            EXPECT_FALSE(pass->passing);
        }
    }
}
