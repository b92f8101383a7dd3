// The binding life cycle on templates, the condition binders and the text, dropdown and
// attach binders.
#include <gtest/gtest.h>

#include <vector>

#include "BindingTestSupport.h"
#include "framework/ui/binding/UIVariableBindActive.h"
#include "framework/ui/binding/UIVariableBindAttach.h"
#include "framework/ui/binding/UIVariableBindColor.h"
#include "framework/ui/binding/UIVariableBindDrapdown.h"
#include "framework/ui/binding/UIVariableBindGray.h"
#include "framework/ui/binding/UIVariableBindImageBool.h"
#include "framework/ui/binding/UIVariableBindInteractable.h"
#include "framework/ui/binding/UIVariableBindText.h"
#include "framework/ui/binding/UIVariableBindToggle.h"
#include "framework/ui/binding/VariableNameAttribute.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

using namespace Takrel;
using BindingTests::BindingScene;
using BindingTests::MakeTable;
using BindingTests::Variable;
using Zemble::GameObject;
using K = UIVariableType;
using Cond = UIVariableBindBool::VariableRef;

namespace {

// An inactive child of `parent`; the caller adds its components, then activates it.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

std::string TextOf(GameObject* root, const std::string& path) {
    Zemble::Transform* node = path.empty() ? root->transform() : root->transform()->Find(path);
    if (!node) return "<no " + path + ">";
    auto* text = node->gameObject()->GetComponent<Zemble::UI::Text>();
    return text ? text->text() : "<no text>";
}

nlohmann::json TextBinder(const std::string& name, const std::string& format, std::vector<std::string> params, bool active = true,
                          nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json fields = {{"format", format}, {"paramBinds", params}};
    fields.update(extra);
    return {{"name", name},
            {"active", active},
            {"components", {{{"type", "Text"}}, {{"type", "UIVariableBindText"}, {"fields", fields}}}}};
}

} // namespace

TEST(UIVariableBind, ATemplateBindsEachBinderToItsNearestOrAssignedTable) {
    BindingScene scene;
    Zemble::EnsureRegistered<UIVariableTable>();
    Zemble::EnsureRegistered<UIVariableBindText>();
    nlohmann::json nested = {
        {"name", "Nested"},
        {"components",
         {{{"type", "UIVariableTable"}, {"fields", {{"variables", {{{"name", "Level"}, {"type", 1}, {"integerValue", 99}}}}}}}}},
        {"children",
         {TextBinder("Inner", "{0}", {"Level"}),
          TextBinder("Outer", "{0}", {"Level"}, true, {{"variableTable", {{"path", ""}, {"component", "UIVariableTable"}}}})}}};
    nlohmann::json doc = {
        {"name", "Window"},
        {"components",
         {{{"type", "UIVariableTable"},
           {"fields",
            {{"variables", {{{"name", "Level"}, {"type", 1}, {"integerValue", 12}}, {{"name", "Title"}, {"type", 3}}}}}}},
          {{"type", "Text"}},
          {{"type", "UIVariableBindText"}, {"fields", {{"format", "[{1}]"}, {"paramBinds", {"Level", "Title"}}}}}}},
        {"children", {TextBinder("Label", "{0} {1}", {"Level", "Title"}, false), TextBinder("Missing", "<{0}>", {"Nope"}), nested}}};
    GameObject* window = BindingTests::Spawn(doc);
    auto* table = window->GetComponent<UIVariableTable>();
    EXPECT_EQ(TextOf(window, "Label"), "12 ") << "bound at the table's creation although inactive";
    EXPECT_EQ(TextOf(window, ""), "[]") << "a binder on the table's own object";
    EXPECT_EQ(TextOf(window, "Missing"), "<>");
    EXPECT_EQ(TextOf(window, "Nested/Inner"), "99");
    EXPECT_EQ(TextOf(window, "Nested/Outer"), "12") << "an assigned outer table wins";
    EXPECT_EQ(scene.log.Count("can not find a variable"), 1);
    EXPECT_TRUE(scene.log.Contains(Zemble::LogType::Warning, "Missing can not find a variable Nope"));

    table->FindVariable("Level")->SetInteger(13);
    table->FindVariable("Title")->SetString(std::string("Hero"));
    EXPECT_EQ(TextOf(window, "Label"), "13 Hero");
    EXPECT_EQ(TextOf(window, "Nested/Outer"), "13");
    EXPECT_EQ(TextOf(window, "Nested/Inner"), "99");

    // Destroying a binder takes exactly its handlers out.
    auto* label = window->transform()->Find("Label")->gameObject();
    const std::size_t before = table->FindVariable("Level")->OnValueChanged.Count();
    Zemble::Object::DestroyImmediate(label->GetComponent<UIVariableBindText>());
    EXPECT_EQ(table->FindVariable("Level")->OnValueChanged.Count(), before - 1);
    table->FindVariable("Level")->SetInteger(14);
    EXPECT_EQ(label->GetComponent<Zemble::UI::Text>()->text(), "13 Hero");
}

TEST(UIVariableBind, ASecondBindReportsTheAssertionAndRebindsFromScratch) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* table = MakeTable(root, {Variable("A", K::Boolean)});
    GameObject* go = Child(root, "Toggle");
    auto* toggle = go->AddComponent<Zemble::UI::Toggle>();
    auto* bind = go->AddComponent<UIVariableBindToggle>();
    bind->variables = {Cond{"A"}};
    go->SetActive(true);
    int events = 0;
    toggle->onValueChanged.AddListener(Zemble::UI::Toggle::ToggleEvent::Action([&](bool) { ++events; }));
    bind->BindVariables();
    EXPECT_TRUE(scene.log.Contains(Zemble::LogType::Assert, "still bound"));
    EXPECT_EQ(table->FindVariable("A")->OnValueChanged.Count(), 1u);
    table->FindVariable("A")->SetBoolean(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(events, 1);
    table->FindVariable("A")->SetBoolean(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(events, 2);
}

TEST(UIVariableBindBool, ConditionsCombineAndShortCircuit) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* table = MakeTable(root, {Variable("On", K::Boolean), Variable("Count", K::Integer), Variable("Ratio", K::Float),
                                   Variable("Name", K::String)});
    table->FindVariable("On")->SetBoolean(true);
    table->FindVariable("Count")->SetInteger(3);
    table->FindVariable("Ratio")->SetFloat(0.3000001f);
    struct Case {
        const char* label;
        UIVariableBindBool::BooleanLogic logic;
        std::vector<Cond> conditions;
        bool expected;
        int typeErrors;
    };
    using CM = Cond::CompareModeEnum;
    using L = UIVariableBindBool::BooleanLogic;
    const Case cases[] = {
        {"And empty", L::And, {}, true, 0},
        {"Or empty", L::Or, {}, false, 0},
        {"A and B>=5", L::And, {{"On"}, {"Count", CM::GreatEqual, 5}}, false, 0},
        {"A and B<=3", L::And, {{"On"}, {"Count", CM::LessEqual, 3}}, true, 0},
        {"missing reversed", L::Or, {{"Gone", CM::Equal, 0, 0, true}}, false, 0},
        {"0.3000001 == 0.3", L::And, {{"Ratio", CM::Equal, 0, 0.3f}}, true, 0},
        {"0.3000001 != 0.3001", L::And, {{"Ratio", CM::Equal, 0, 0.3001f}}, false, 0},
        {"Ratio > 0.3 reversed", L::And, {{"Ratio", CM::Less, 0, 0.3f, true}}, true, 0},
        {"String after a false And", L::And, {{"Count", CM::Great, 5}, {"Name"}}, false, 0},
        {"String after a true Or", L::Or, {{"On"}, {"Name"}}, true, 0},
        {"String reached", L::Or, {{"Name", CM::Equal, 0, 0, true}, {"On"}}, true, 1},
    };
    for (const Case& c : cases) {
        scene.log.Clear();
        GameObject* go = Child(root, c.label);
        go->SetActive(true);
        auto* toggle = go->AddComponent<Zemble::UI::Toggle>();
        toggle->SetIsOn(!c.expected);
        go->SetActive(false);
        auto* bind = go->AddComponent<UIVariableBindToggle>();
        bind->booleanLogic = c.logic;
        bind->variables = c.conditions;
        go->SetActive(true);
        EXPECT_EQ(toggle->isOn(), c.expected) << c.label;
        EXPECT_EQ(scene.log.Count("does not support this variable type"), c.typeErrors) << c.label;
    }
    EXPECT_TRUE(scene.log.Contains(Zemble::LogType::Error, "Variable Name type is String, does not support this variable type."));
}

TEST(UIVariableBindActive, FadesPerSteppedFrameAndReversesFromTheCurrentAlpha) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* table = MakeTable(root, {Variable("Shown", K::Boolean)});
    auto shown = table->FindVariable("Shown");
    shown->SetBoolean(true);
    GameObject* panel = Child(root, "Panel");
    auto* group = panel->AddComponent<Zemble::CanvasGroup>();
    auto* bind = panel->AddComponent<UIVariableBindActive>();
    bind->transitionMode = UIVariableBindActive::TransitionModeEnum::Fade;
    bind->transitionTime = 0.125f;
    bind->variables = {Cond{"Shown"}};
    panel->SetActive(true);
    const double frame = 1.0 / 32.0;
    scene.frames.Step(5, frame);
    ASSERT_FLOAT_EQ(group->alpha(), 1.0f);

    shown->SetBoolean(false);
    std::vector<float> alphas;
    for (int i = 0; i < 2; ++i) {
        scene.frames.Step(1, frame);
        alphas.push_back(group->alpha());
    }
    EXPECT_TRUE(panel->activeSelf());
    shown->SetBoolean(true); // reverses halfway
    for (int i = 0; i < 4; ++i) {
        scene.frames.Step(1, frame);
        alphas.push_back(group->alpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
    EXPECT_TRUE(panel->activeSelf());

    shown->SetBoolean(false);
    scene.frames.Step(3, frame);
    EXPECT_TRUE(panel->activeSelf()) << "still fading";
    scene.frames.Step(1, frame);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(panel->activeSelf());

    // Without a canvas group the switch is instant.
    GameObject* plain = Child(root, "Plain");
    auto* instant = plain->AddComponent<UIVariableBindActive>();
    instant->transitionMode = UIVariableBindActive::TransitionModeEnum::Fade;
    instant->variables = {Cond{"Shown"}};
    plain->SetActive(true);
    EXPECT_FALSE(plain->activeSelf());
    shown->SetBoolean(true);
    EXPECT_TRUE(plain->activeSelf());
}

TEST(UIVariableBindBool, WidgetBindersApplyTheResult) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* table = MakeTable(root, {Variable("Ok", K::Boolean)});
    auto ok = table->FindVariable("Ok");
    auto* texture = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
    auto* onSprite = Zemble::Sprite::Create(texture, Zemble::Rect(0, 0, 4, 4), Zemble::Vector2(0.5f, 0.5f), 100.0f);
    auto* offSprite = Zemble::Sprite::Create(texture, Zemble::Rect(0, 0, 2, 2), Zemble::Vector2(0.5f, 0.5f), 100.0f);

    GameObject* go = Child(root, "Widget");
    auto* image = go->AddComponent<Zemble::UI::Image>();
    go->AddComponent<UIGrayscale>();
    auto* shadow = go->AddComponent<Zemble::UI::Shadow>();
    shadow->SetEffectColor(Zemble::Color(0, 0, 0, 1));
    auto* color = go->AddComponent<UIVariableBindColor>();
    auto* gray = go->AddComponent<UIVariableBindGray>();
    auto* sprite = go->AddComponent<UIVariableBindImageBool>();
    color->variables = gray->variables = sprite->variables = {Cond{"Ok"}};
    color->enabledColor = Zemble::Color(1, 0, 0, 1);
    sprite->on = Zemble::Ref<Zemble::Sprite>(onSprite);
    sprite->off = Zemble::Ref<Zemble::Sprite>(offSprite);
    GameObject* buttonObject = Child(root, "Button");
    auto* button = buttonObject->AddComponent<Zemble::UI::Button>();
    buttonObject->AddComponent<UIVariableBindInteractable>()->variables = {Cond{"Ok"}};
    go->SetActive(true);
    buttonObject->SetActive(true);

    EXPECT_EQ(image->color(), Zemble::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(shadow->effectColor(), Zemble::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(go->GetComponent<UIGrayscale>()->GrayScale(), 255);
    EXPECT_EQ(image->sprite(), offSprite);
    EXPECT_FALSE(button->interactable());
    ok->SetBoolean(true);
    EXPECT_EQ(image->color(), Zemble::Color(1, 0, 0, 1));
    EXPECT_EQ(shadow->effectColor(), Zemble::Color(0, 0, 0, 1)); // the colour it had, not disabledColor again
    ok->SetBoolean(false);
    ok->SetBoolean(true);
    EXPECT_EQ(shadow->effectColor(), Zemble::Color(0, 0, 0, 1));
    EXPECT_EQ(go->GetComponent<UIGrayscale>()->GrayScale(), 0);
    EXPECT_EQ(image->sprite(), onSprite);
    EXPECT_TRUE(button->interactable());
}

TEST(UIVariableBindText, FormatsTheParametersByKind) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* table = MakeTable(root, {Variable("Gold", K::Integer), Variable("Ratio", K::Float), Variable("Flag", K::Boolean),
                                   Variable("Item", K::Asset)});
    table->FindVariable("Gold")->SetInteger(1234567);
    table->FindVariable("Ratio")->SetFloat(0.5f);
    table->FindVariable("Flag")->SetBoolean(true);
    table->FindVariable("Item")->SetAsset("icons", "sword");
    struct Case {
        const char* format;
        std::vector<std::string> params;
        const char* expected;
        bool error;
    };
    const Case cases[] = {
        {"{0:N0}", {"Gold"}, "1,234,567", false},
        {"{0,5}|{1:F2}", {"Flag", "Ratio"}, " True|0.50", false},
        {"{0}", {"Item"}, "icons: sword", false},
        {"{0}/{1}", {"Ratio", "Gold"}, "0.5/1234567", false},
        {"", {"Ratio"}, "0.5", false},
        {"", {"Flag"}, "True", false},
        {"{2}", {"Gold", "Ratio"}, "kept", true},
        {"{0", {"Gold"}, "kept", true},
        {"{{{0}}}", {"Gold"}, "{1234567}", false},
        {"{0}", {}, "kept", false},
    };
    for (const Case& c : cases) {
        scene.log.Clear();
        GameObject* go = Child(root, c.format);
        auto* text = go->AddComponent<Zemble::UI::Text>();
        text->SetText("kept");
        auto* bind = go->AddComponent<UIVariableBindText>();
        bind->format = c.format;
        bind->paramBinds = c.params;
        go->SetActive(true);
        EXPECT_EQ(text->text(), c.expected) << c.format;
        EXPECT_EQ(scene.log.Count(Zemble::LogType::Error), c.error ? 1 : 0) << c.format;
    }
    // Format: the same text does nothing, a new one refreshes with the bound parameters.
    GameObject* go = Child(root, "Label");
    auto* text = go->AddComponent<Zemble::UI::Text>();
    auto* bind = go->AddComponent<UIVariableBindText>();
    bind->format = "{0}";
    bind->paramBinds = {"Gold"};
    go->SetActive(true);
    text->SetText("changed elsewhere");
    bind->SetFormat("{0}");
    EXPECT_EQ(text->text(), "changed elsewhere");
    bind->SetFormat("Gold: {0:N0}");
    EXPECT_EQ(text->text(), "Gold: 1,234,567");
}

TEST(UIVariableBindDrapdown, SelectsTheClampedOptionWithOneEvent) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* table = MakeTable(root, {Variable("Choice", K::Integer), Variable("Icon", K::Asset)});
    table->FindVariable("Choice")->SetInteger(7);
    GameObject* go = Child(root, "Dropdown");
    auto* dropdown = go->AddComponent<Zemble::UI::Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    std::vector<int> events;
    dropdown->onValueChanged.AddListener(Zemble::UI::Dropdown::DropdownEvent::Action([&](int v) { events.push_back(v); }));
    go->AddComponent<UIVariableBindDrapdown>()->valueBind = "Choice";
    auto* attach = go->AddComponent<UIVariableBindAttach>();
    attach->assetBind = "Icon";
    go->SetActive(true);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(events, (std::vector<int>{2}));
    EXPECT_EQ(attach->assetVariable, table->FindVariable("Icon"));
    table->FindVariable("Icon")->SetAsset("a", "b"); // subscribed, shows nothing
    table->FindVariable("Choice")->SetInteger(0);
    EXPECT_EQ(events, (std::vector<int>{2, 0}));
}

TEST(VariableNameAttribute, MasksTheAllowedKinds) {
    EXPECT_EQ(VariableNameAttribute().mask, 31);
    VariableNameAttribute numbers{K::Integer, K::Float};
    EXPECT_EQ(numbers.mask, 6);
    EXPECT_TRUE(numbers.IsValid(K::Float));
    EXPECT_FALSE(numbers.IsValid(K::String));
}
