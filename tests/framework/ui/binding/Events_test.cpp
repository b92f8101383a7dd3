// The event table and the event binders, driven through the event system.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/ui/binding/EventTriggerListener.h"
#include "framework/ui/binding/UIEventBindClick.h"
#include "framework/ui/binding/UIEventBindDropdown.h"
#include "framework/ui/binding/UIEventBindInputField.h"
#include "framework/ui/binding/UIEventBindInputFieldKey.h"
#include "framework/ui/binding/UIEventBindSlider.h"
#include "framework/ui/binding/UIEventBindToggle.h"
#include "framework/ui/binding/UIEventBindTouch.h"
#include "framework/ui/binding/UIEventTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/engine/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"

using namespace Takrel;
using Zemble::GameObject;

namespace {

// Drives the event table and its binders with real widgets that are clicked, set and typed into.
// EventScene puts the table on the scene's root object and captures the log. Record makes
// listeners that write each raised signal and its arguments into a journal, and tests compare
// whole journals, so order and absent calls count as much as present ones. Event names have to be
// declared through Table before a test listens to them, and the event system is added before the
// first click.
struct EventScene : UITests::UIScene {
    EventScene() { LogSystem::AddAppender(appender); }
    // The body of a destructor runs before the members are destroyed, so the appender is unhooked
    // while it and the captured log still exist.
    ~EventScene() { LogSystem::RemoveAppender(appender); }

    UIEventTable* Table(std::vector<std::string> events) {
        GameObject* go = root->gameObject();
        auto* table = go->AddComponent<UIEventTable>();
        // The names arrive after the component exists, so the table has to read them later than
        // its creation. The first test finds this list empty once it has listened to events.
        table->events = std::move(events);
        return table;
    }

    testsupport::LogCapture log;
    std::shared_ptr<LogZemble> appender = std::make_shared<LogZemble>();
};

// The label is copied into the listener, but the journal is held by reference and has to exist
// whenever the signal is raised. A signal carrying the int 2 under the label "Picked" is written
// as "Picked 2".
SignalDelegate Record(std::vector<std::string>& journal, const std::string& label) {
    return SignalDelegate([&journal, label](const SignalArgs& args) {
        std::string line = label;
        for (const std::any& a : args) {
            // The pointer form of any_cast gives null on a mismatch instead of throwing, and it
            // matches exact types only: a double or a const char* would end up as " ?".
            if (auto* b = std::any_cast<bool>(&a)) line += *b ? " true" : " false";
            else if (auto* i = std::any_cast<int>(&a)) line += " " + std::to_string(*i);
            else if (auto* f = std::any_cast<float>(&a)) line += " " + std::to_string(*f);
            else if (auto* s = std::any_cast<std::string>(&a)) line += " " + *s;
            else line += " ?";
        }
        journal.push_back(line);
    });
}

} // namespace

TEST(UIEventTable, NamesShareOneSignalAndUndeclaredOnesWarn) {
    EventScene scene;
    auto* table = scene.Table({"Ok", "Ok", "Cancel"});
    std::vector<std::string> journal;
    auto first = table->ListenEvent("Ok", Record(journal, "first"));
    // The handle is declared before the listener because the lambda captures it by reference. It
    // is assigned by the time Invoke first runs the lambda.
    std::shared_ptr<SignalHandle> self;
    self = table->ListenEvent("Ok", SignalDelegate([&](const SignalArgs&) {
        journal.push_back("once");
        self->Dispose();
    }));
    auto last = table->ListenEvent("Ok", Record(journal, "last"));
    EXPECT_TRUE(table->events.empty());
    table->GetEventSignal("Ok")->Invoke({});
    table->GetEventSignal("Ok")->Invoke({});
    // The first Invoke runs all three listeners, and "once" disposes itself in the middle of it
    // without making "last" miss its turn. The second Invoke finds only "first" and "last".
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "once", "last", "first", "last"}));

    auto none = table->ListenEvent("Nope", Record(journal, "x"));
    // Listening to an undeclared name still returns a handle, so a caller can dispose it without a
    // null check. The warning is the only sign of the wrong name.
    ASSERT_NE(none, nullptr);
    none->Dispose();
    table->ClearEvent("Nope");
    EXPECT_TRUE(scene.log.Contains(Zemble::LogType::Warning, "Canvas is trying to listen event Nope, but it does not existed."));
    EXPECT_TRUE(scene.log.Contains(Zemble::LogType::Warning, "Canvas is trying to clear event Nope, but it does not existed."));
    EXPECT_EQ(table->GetEventSignal(""), nullptr);
    table->ClearAllEvents();
    // Clearing drops the listeners but keeps the declared name: the signal is still found, with a
    // count of 0.
    EXPECT_EQ(table->GetEventSignal("Ok")->Count(), 0u);
}

// Click and touch binders sit on the same object as the button. Only the click binder follows the
// button's interactable state.
TEST(UIEventBind, ANonInteractableClickIsSilentButTouchStillRaises) {
    EventScene scene;
    auto* table = scene.Table({"Click", "Down", "Up"});
    std::vector<std::string> journal;
    for (const char* name : {"Click", "Down", "Up"}) table->ListenEvent(name, Record(journal, name));
    auto* image = scene.Add<Zemble::UI::Image>("Button", {100, 40});
    auto* button = image->gameObject()->AddComponent<Zemble::UI::Button>();
    image->gameObject()->AddComponent<UIEventBindClick>()->eventName = "Click";
    auto* touch = image->gameObject()->AddComponent<UIEventBindTouch>();
    touch->downEventName = "Down";
    touch->upEventName = "Up";
    scene.AddEventSystem();
    const Zemble::Vector2 at = UITests::UIScene::ScreenCenter(image->rectTransform());
    scene.Click(at);
    // Release is reported before the click, because a click is complete only once the pointer is
    // up.
    EXPECT_EQ(journal, (std::vector<std::string>{"Down", "Up", "Click"}));
    journal.clear();
    button->SetInteractable(false);
    scene.Click(at);
    EXPECT_EQ(journal, (std::vector<std::string>{"Down", "Up"}));
}

TEST(UIEventBind, WidgetChangesReachTheirEventsWithTheValue) {
    EventScene scene;
    auto* table = scene.Table({"Picked", "Moved", "Switched"});
    std::vector<std::string> journal;
    for (const char* name : {"Picked", "Moved", "Switched"}) table->ListenEvent(name, Record(journal, name));
    auto* dropdown = scene.Add<Zemble::UI::Dropdown>("Dropdown", {100, 20});
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    dropdown->gameObject()->AddComponent<UIEventBindDropdown>()->valueChangedEventName = "Picked";
    auto* slider = scene.Add<Zemble::UI::Slider>("Slider", {100, 20});
    auto* sliderBind = slider->gameObject()->AddComponent<UIEventBindSlider>();
    sliderBind->eventName = "Moved";
    auto* toggle = scene.Add<Zemble::UI::Toggle>("Toggle", {20, 20});
    toggle->gameObject()->AddComponent<UIEventBindToggle>()->eventName = "Switched";
    auto* unknown = scene.Add<Zemble::UI::Toggle>("Unknown", {20, 20});
    unknown->gameObject()->AddComponent<UIEventBindToggle>()->eventName = "NotDeclared";

    dropdown->SetValue(2);
    // Setting the same value again raises nothing, which is why the journal holds a single "Picked
    // 2".
    dropdown->SetValue(2);
    slider->SetValue(0.5f);
    toggle->SetIsOn(true);
    unknown->SetIsOn(true);
    // Disabling the binder cuts it off from the slider, so the move to 0.75 leaves no entry.
    sliderBind->SetEnabled(false);
    slider->SetValue(0.75f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Picked 2", "Moved 0.500000", "Switched true"}));
    // A binder naming an undeclared event stays silent when its widget changes, unlike
    // ListenEvent, which warns.
    EXPECT_TRUE(scene.log.Lines().empty());
}

TEST(EventTriggerListener, HandlersReplaceTheTriggerEntriesButScrollKeepsThem) {
    EventScene scene;
    auto* image = scene.Add<Zemble::UI::Image>("Target", {100, 40});
    auto* listener = image->gameObject()->AddComponent<EventTriggerListener>();
    std::vector<std::string> journal;
    using Trigger = Zemble::EventSystems::EventTrigger;
    using Type = Zemble::EventSystems::EventTriggerType;
    // One base entry for each of two event types shows which calls still reach the trigger list.
    // The type is captured by value, as each entry needs its own.
    for (Type type : {Type::PointerClick, Type::Scroll}) {
        Trigger::Entry entry;
        entry.eventID = type;
        entry.callback.AddListener(Trigger::TriggerEvent::Action(
            [&journal, type](Zemble::EventSystems::BaseEventData*) { journal.push_back(type == Type::Scroll ? "entry scroll" : "entry click"); }));
        listener->triggers.push_back(entry);
    }
    scene.AddEventSystem();
    const Zemble::Vector2 at = UITests::UIScene::ScreenCenter(image->rectTransform());
    scene.Click(at);
    EXPECT_TRUE(journal.empty()) << "no handlers: the click is ignored, the base entry too";
    // The delegates are kept in variables so that Remove can be given the same one that was added.
    EventTriggerListener::PointerEventDelegate first([&](Zemble::EventSystems::PointerEventData*) { journal.push_back("first"); });
    EventTriggerListener::PointerEventDelegate second([&](Zemble::EventSystems::PointerEventData*) { journal.push_back("second"); });
    listener->PointerClickEvent.Add(first);
    listener->PointerClickEvent.Add(second);
    scene.Click(at);
    listener->PointerClickEvent.Remove(first);
    scene.Click(at);
    // The first click gives "first" and "second", the next one only "second". "entry click" never
    // appears, with or without handlers.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "second"}));
    journal.clear();
    Zemble::EventSystems::PointerEventData scroll(scene.eventSystem);
    // The handler is called directly, without the event system, and with no scroll handler added
    // the base entry runs.
    listener->OnScroll(scroll);
    EXPECT_EQ(journal, (std::vector<std::string>{"entry scroll"}));
}

TEST(UIEventBind, InputFieldForwardsTypingEndOfEditingAndKeysOnlyWhileFocused) {
    EventScene scene;
    auto* table = scene.Table({"Typed", "Done", "Tab"});
    std::vector<std::string> journal;
    for (const char* name : {"Typed", "Done", "Tab"}) table->ListenEvent(name, Record(journal, name));
    auto* image = scene.Add<Zemble::UI::Image>("Input", {100, 20});
    GameObject* go = image->gameObject();
    // The object stays inactive until the names and keys are set, so the binders start with their
    // full configuration.
    go->SetActive(false);
    auto* field = go->AddComponent<Zemble::UI::InputField>();
    auto* bind = go->AddComponent<UIEventBindInputField>();
    bind->valueChangedEventName = "Typed";
    bind->endEditEventName = "Done";
    auto* keys = go->AddComponent<UIEventBindInputFieldKey>();
    // "Missing" is not in the table. Activation warns about it, and pressing F1 later, while the
    // field has focus, must do nothing.
    keys->keyEvents = {FocusKeyEvent{"Tab", Zemble::KeyCode::Tab, nullptr}, FocusKeyEvent{"Missing", Zemble::KeyCode::F1, nullptr}};
    go->SetActive(true);
    scene.AddEventSystem();
    EXPECT_TRUE(scene.log.Contains(Zemble::LogType::Warning, "Can not find event: Missing"));

    // Not focused: the key is not reported.
    Zemble::Input::QueueKeyPress(Zemble::KeyCode::Tab);
    scene.frames.Step();
    EXPECT_TRUE(journal.empty());

    scene.Click(UITests::UIScene::ScreenCenter(image->rectTransform()));
    ASSERT_TRUE(field->isFocused());
    // Both letters are queued for one frame, yet each raises its own change: "Typed a", then
    // "Typed ab".
    Zemble::Input::QueueKeyPress(Zemble::KeyCode::A, U'a');
    Zemble::Input::QueueKeyPress(Zemble::KeyCode::B, U'b');
    scene.frames.Step();
    Zemble::Input::QueueKeyPress(Zemble::KeyCode::Tab);
    Zemble::Input::QueueKeyPress(Zemble::KeyCode::F1);
    scene.frames.Step();
    Zemble::Input::QueueKeyPress(Zemble::KeyCode::Return);
    scene.frames.Step();
    EXPECT_FALSE(field->isFocused());
    Zemble::Input::QueueKeyPress(Zemble::KeyCode::Tab);
    scene.frames.Step();
    // Of the three Tab presses only the middle one is listed, as the field had focus only then.
    // Return ends the editing, reports the final text and takes the focus away.
    EXPECT_EQ(journal, (std::vector<std::string>{"Typed a", "Typed ab", "Tab", "Done ab"}));

    // Disabled, the binder forwards nothing.
    journal.clear();
    bind->SetEnabled(false);
    field->SetText("quiet");
    EXPECT_TRUE(journal.empty());
}
