/*
 * Drives dropdowns and input fields the way a user would, with clicks and key presses fed through
 * an event system and frames stepped by hand. Two scene structs build the widgets in code and
 * record the events they raise, and the tests compare those records with the widgets' state.
 * Several tests let a listener or validator close or destroy the very widget that is calling it.
 * Queued keys take effect only when a frame is stepped, so Type and Press each end with a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UITestSupport.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

namespace {

// One list shared by all dropdowns in the process, so DropdownScene empties it before building
// anything.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes when the list is made and removed.
class NotingDropdown : public Dropdown {
    ZEMBLE_COMPONENT(NotingDropdown, Dropdown)
protected:
    GameObject* CreateDropdownList(GameObject* templateObject) override {
        // Noted before the base class does the work, so the line is there even if that work leads
        // to further calls.
        Journal().push_back("create");
        return Dropdown::CreateDropdownList(templateObject);
    }
    void DestroyDropdownList(GameObject* list) override {
        Journal().push_back("destroy");
        Dropdown::DestroyDropdownList(list);
    }
};

// The transform must be a RectTransform; for a plain Transform the cast gives null and that is
// what ScreenCenter would receive.
Vector2 Centre(const Transform* t) { return UIScene::ScreenCenter(dynamic_cast<const RectTransform*>(t)); }

// A dropdown at the screen's centre with a caption, and a template below it holding one item
// (a toggle with a label) 30 high.
struct DropdownScene {
    // Declared before the scene and so destroyed after it, because the listener added below writes
    // here.
    std::vector<int> events;
    UIScene ui;
    NotingDropdown* dropdown = nullptr;
    Text* caption = nullptr;
    DropdownScene() {
        Journal().clear();
        auto* box = ui.Add<Image>("Dropdown", {160, 30});
        caption = ui.Add<Text>("Label", {160, 30}, {}, box->transform());
        // The texts and the content take no raycasts, so a click at a widget's centre meets the
        // box or the item's image instead of what lies on top.
        caption->SetRaycastTarget(false);
        // The box reaches 15 below the centre and the template is 90 high around -60, so its top
        // edge, at -15, meets the box's bottom edge.
        auto* tmpl = ui.Add<Image>("Template", {160, 90}, {0, -60}, box->transform());
        auto* content = ui.Add<Image>("Content", {160, 90}, {}, tmpl->transform());
        content->SetRaycastTarget(false);
        // Item centre 30 with height 30 fills the top third of the content; three options of that
        // height fill all 90.
        auto* item = ui.Add<Image>("Item", {160, 30}, {0, 30}, content->transform());
        item->gameObject()->AddComponent<Toggle>();
        auto* label = ui.Add<Text>("Item Label", {160, 30}, {}, item->transform());
        label->SetRaycastTarget(false);
        dropdown = box->gameObject()->AddComponent<NotingDropdown>();
        dropdown->SetTemplate(tmpl->rectTransform());
        dropdown->captionText = caption;
        dropdown->itemText = label;
        // The lambda holds this, so the scene struct must stay where it was built and not be
        // copied or moved.
        dropdown->onValueChanged.AddListener(Events::UIAction<int>([this](int v) { events.push_back(v); }));
        dropdown->AddOptions(std::vector<std::string>{"one", "two", "three"});
        ui.AddEventSystem();
    }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(NotingDropdown)

TEST(Dropdown, ValueIsKeptWithinTheOptionsWithOneEventPerChange) {
    DropdownScene s;
    EXPECT_EQ(s.caption->text(), "one");
    // Three options make 2 the highest index, so 7 becomes 2.
    s.dropdown->SetValue(7);
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_EQ(s.events, std::vector<int>{2});
    EXPECT_EQ(s.caption->text(), "three");
    // 9 is cut to 2, which is already the value, so no event follows; -4 becomes 0 and raises the
    // second one.
    s.dropdown->SetValue(9);
    s.dropdown->SetValue(-4);
    EXPECT_EQ(s.events, (std::vector<int>{2, 0}));
    s.dropdown->ClearOptions();
    EXPECT_EQ(s.caption->text(), "");
    s.dropdown->SetValue(1);
    EXPECT_EQ(s.dropdown->value(), 0) << "no options, nothing to choose";
}

TEST(Dropdown, ShowHideAndAnItemClickChooses) {
    DropdownScene s;
    s.dropdown->Show();
    // Show builds the list during the call itself, with no frame stepped in between.
    EXPECT_EQ(Journal(), std::vector<std::string>{"create"});
    ASSERT_TRUE(s.dropdown->IsExpanded());
    s.dropdown->Show();
    EXPECT_EQ(Journal().size(), 1u) << "already open";
    s.dropdown->Hide();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create", "destroy"}));
    EXPECT_FALSE(s.dropdown->IsExpanded());
    s.ui.frames.Step();

    // Opened by a click; the second item is chosen by a click on it.
    s.ui.Click(Centre(s.dropdown->transform()));
    ASSERT_TRUE(s.dropdown->IsExpanded());
    GameObject* list = s.dropdown->dropdownList();
    std::vector<Toggle*> toggles = list->GetComponentsInChildren<Toggle>();
    // One toggle for each option and no extra one for the item they are copied from.
    ASSERT_EQ(toggles.size(), 3u);
    // The value is still 0, so the first item starts switched on.
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(toggles[1]->GetComponentInChildren<Text>()->text(), "two");
    // A frame passes before the toggle's centre is read, so the click is aimed at where the item
    // stands after that frame.
    s.ui.frames.Step();
    s.ui.Click(Centre(toggles[1]->transform()));
    EXPECT_EQ(s.dropdown->value(), 1);
    EXPECT_EQ(s.events, std::vector<int>{1});
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_EQ(Journal().back(), "destroy");

    // A click outside the list lands on the blocker and closes it.
    s.ui.frames.Step();
    s.ui.Click(Centre(s.dropdown->transform()));
    ASSERT_TRUE(s.dropdown->IsExpanded());
    s.ui.frames.Step();
    s.ui.Click({5, 5});
    EXPECT_FALSE(s.dropdown->IsExpanded());
    // Closing through the blocker chooses nothing: the value is the one from the earlier item
    // click.
    EXPECT_EQ(s.dropdown->value(), 1);
}

// The change's listener closes the dropdown's panel when an item is chosen: the dropdown's
// own teardown takes the list and the blocker down, and nothing runs on it after.
TEST(Dropdown, AChoiceWhoseListenerDestroysTheDropdownLeavesNothingBehind) {
    DropdownScene s;
    // The Ref turns false once the dropdown is destroyed, while the plain pointer in s would
    // dangle. After the item click only the Ref may be used.
    Ref<NotingDropdown> dropdown(s.dropdown);
    // Added after the scene's own listener, and it destroys the object while the change event is
    // still being raised.
    dropdown->onValueChanged.AddListener(Events::UIAction<int>([&](int) { Object::DestroyImmediate(dropdown->gameObject()); }));
    s.ui.Click(Centre(s.dropdown->transform()));
    ASSERT_TRUE(dropdown->IsExpanded());
    std::vector<Toggle*> toggles = dropdown->dropdownList()->GetComponentsInChildren<Toggle>();
    ASSERT_EQ(toggles.size(), 3u);
    s.ui.frames.Step();
    s.ui.Click(Centre(toggles[2]->transform()));
    EXPECT_FALSE(dropdown);
    // The scene's listener heard the choice exactly once, although the dropdown died in the same
    // notification.
    EXPECT_EQ(s.events, std::vector<int>{2});
    // Objects that wait for the end of the frame to be destroyed are gone after this step, so the
    // searches by name find only real leftovers.
    s.ui.frames.Step();
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);
}

namespace {

struct FieldScene {
    // Before the scene: the listeners may still run while it is torn down.
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    UIScene ui;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    Image* other = nullptr;
    FieldScene() {
        auto* box = ui.Add<Image>("Field", {200, 30});
        label = ui.Add<Text>("Text", {200, 30}, {}, box->transform());
        hint = ui.Add<Text>("Placeholder", {200, 30}, {}, box->transform());
        label->SetRaycastTarget(false);
        hint->SetRaycastTarget(false);
        // Covers x -175 to -125 from the centre, clear of the field's -100 to 100, so a click on
        // it leaves the field.
        other = ui.Add<Image>("Elsewhere", {50, 50}, {-150, 0});
        field = box->gameObject()->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener(Events::UIAction<std::string>([this](std::string t) { changes.push_back(t); }));
        field->onEndEdit.AddListener(Events::UIAction<std::string>([this](std::string t) { ends.push_back(t); }));
        ui.AddEventSystem();
    }
    // All characters arrive in one frame, in order. The key code is the lower-case character's own
    // value and the second argument carries the character as typed, so keys should be plain ASCII.
    void Type(const std::string& keys) {
        for (char c : keys) Input::QueueKeyPress(static_cast<KeyCode>(std::tolower(c)), static_cast<char32_t>(c));
        ui.frames.Step();
    }
    // Sends a key without a character, for keys that edit or move instead of adding text.
    void Press(KeyCode key) {
        Input::QueueKeyPress(key);
        ui.frames.Step();
    }
    void Focus() { ui.Click(Centre(field->transform())); }
};

} // namespace

TEST(InputField, TypingAndEditingKeysWhileFocused) {
    FieldScene s;
    // Keys sent before focus are dropped, not saved: the text is plain "hello" later on.
    s.Type("xy");
    EXPECT_EQ(s.field->text, "") << "not focused yet";
    s.Focus();
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_TRUE(s.hint->enabled());
    s.Type("hello");
    EXPECT_EQ(s.field->text, "hello");
    EXPECT_EQ(s.label->text(), "hello");
    EXPECT_FALSE(s.hint->enabled());
    // One event for each character, even though all five came in the same frame.
    EXPECT_EQ(s.changes.size(), 5u);
    // Backspace leaves "hell" with the caret at 4, two left arrows bring it to 2, and Delete takes
    // the character at index 2.
    s.Press(KeyCode::Backspace);
    s.Press(KeyCode::LeftArrow);
    s.Press(KeyCode::LeftArrow);
    s.Press(KeyCode::Delete);
    EXPECT_EQ(s.field->text, "hel") << "hell, then the first l after the caret gone";
    // Home puts the caret at 0, so "o" makes "ohel"; End moves it behind the last character, where
    // "p" goes, leaving it at 5.
    s.Press(KeyCode::Home);
    s.Type("o");
    s.Press(KeyCode::End);
    s.Type("p");
    EXPECT_EQ(s.field->text, "ohelp");
    EXPECT_EQ(s.field->caretPosition(), 5);
}

TEST(InputField, LimitCountsUtf16UnitsAndTheValidatorCanRefuse) {
    FieldScene s;
    s.field->characterLimit = 2;
    s.Focus();
    s.Type("abc");
    EXPECT_EQ(s.field->text, "ab");
    s.field->SetText("");
    Input::QueueKeyPress(KeyCode::A, U'a');
    // This character lies outside the basic plane and needs two UTF-16 units. With "a" already in,
    // 1 + 2 exceeds the limit of 2, and the pair is refused whole instead of being cut in half.
    Input::QueueKeyPress(KeyCode::None, U'\U0001F600');
    s.ui.frames.Step();
    EXPECT_EQ(s.field->text, "a") << "a pair does not fit in the one unit left";

    // A limit of 0 means no limit, otherwise nothing could be typed below.
    s.field->characterLimit = 0;
    s.field->SetText("");
    // Returning the null character refuses the typed one; here digits are refused and the rest
    // pass unchanged.
    s.field->onValidateInput = InputField::OnValidateInput([](const std::string&, int, char16_t c) -> char16_t {
        return (c >= u'0' && c <= u'9') ? u'\0' : c;
    });
    s.Type("a1b2");
    EXPECT_EQ(s.field->text, "ab");
}

// A validator that edits its own field (a script appending a closing mark as one is typed):
// the typed character goes in after the one the validator added, at the caret it moved.
TEST(InputField, AValidatorThatAppendsToItsOwnFieldKeepsBothCharactersInOrder) {
    FieldScene s;
    s.Focus();
    s.field->onValidateInput = InputField::OnValidateInput([&s](const std::string&, int, char16_t c) -> char16_t {
        if (c == u'(') s.field->Append(u')');
        return c;
    });
    // After "a" the caret is at 1. For "(" the validator first appends ")" and the caret moves to
    // 2, so "(" goes in at 2 and "b" at 3, leaving the caret at 4.
    s.Type("a(b");
    EXPECT_EQ(s.field->text, "a)(b");
    EXPECT_EQ(s.field->caretPosition(), 4);
}

// A validator that closes its field (ends the edit, hides or destroys it) on the first
// character: that character and the rest of the frame's keys go nowhere.
TEST(InputField, AValidatorThatClosesItsFieldTakesNoCharacterAfter) {
    enum class Close { EndEdit, Hide, Destroy };
    for (Close close : {Close::EndEdit, Close::Hide, Close::Destroy}) {
        SCOPED_TRACE(static_cast<int>(close));
        FieldScene s;
        s.Focus();
        // Used instead of s.field from here on, because in the Destroy case the plain pointer
        // dangles once the validator has run.
        Ref<InputField> field(s.field);
        int asked = 0;
        s.field->onValidateInput = InputField::OnValidateInput([&](const std::string&, int, char16_t c) -> char16_t {
            ++asked;
            switch (close) {
            case Close::EndEdit: field->DeactivateInputField(); break;
            case Close::Hide: field->gameObject()->SetActive(false); break;
            case Close::Destroy: Object::DestroyImmediate(field->gameObject()); break;
            }
            // Accepts the character although the field is closed, so it is the field that must
            // drop it. Only the by-value parameter is read after the switch, since Destroy takes
            // away the field this function was assigned to.
            return c;
        });
        s.Type("ab");
        // "b" was queued in the same frame but never reaches the validator.
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(s.changes.empty()) << "nothing typed went in";
        if (close == Close::Destroy) {
            EXPECT_FALSE(field);
            // With the object gone there is no text or focus left to read; the checks below hold
            // for the other two ways.
            continue;
        }
        EXPECT_EQ(field->text, "");
        EXPECT_FALSE(field->isFocused());
    }
}

TEST(InputField, OneEndEditOnReturnAndOneOnDeselect) {
    FieldScene s;
    s.Focus();
    s.Type("ok");
    s.Press(KeyCode::Return);
    EXPECT_FALSE(s.field->isFocused());
    // Return ends the edit and reports the text once; leaving the field afterwards must not report
    // it again.
    EXPECT_EQ(s.ends, std::vector<std::string>{"ok"});
    s.ui.Click(Centre(s.other->transform()));
    EXPECT_EQ(s.ends.size(), 1u) << "the edit had already ended";

    s.Focus();
    // Clicking back in keeps the old text and typing continues behind it, giving "ok!".
    s.Type("!");
    s.ui.Click(Centre(s.other->transform()));
    EXPECT_EQ(s.ends, (std::vector<std::string>{"ok", "ok!"}));

    s.Focus();
    s.Type("zz");
    s.Press(KeyCode::Escape);
    // Goes back to the text the field had when this edit began, not to an empty one.
    EXPECT_EQ(s.field->text, "ok!") << "escape puts the text back";
    // Escape also ends the edit, so it raises the event a third time.
    EXPECT_EQ(s.ends.size(), 3u);
}
