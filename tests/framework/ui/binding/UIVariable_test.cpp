// Variables: the converting setters, the equality tests that keep a channel quiet, the
// delivery rules of a notification, and the table's name map.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "BindingTestSupport.h"
#include "platform/engine/base/Errors.h"

using namespace Takrel;
using BindingTests::Variable;
using Zemble::Delegate;
using K = UIVariableType;

namespace {

// The slot of the variable's own kind as a text.
std::string Shown(const UIVariable& v) {
    switch (v.type) {
    case K::Boolean: return v.booleanValue ? "True" : "False";
    case K::Integer: return std::to_string(v.integerValue);
    case K::Float: return UIVariable::FloatText(v.floatValue);
    case K::String: return v.stringValue ? "'" + *v.stringValue + "'" : "absent";
    case K::Asset: return v.assetValue.ToString();
    }
    return "?";
}

// Counts the two channels apart. The delegates are bound to the address of this object, so it has
// to stay in place while the variable can still notify.
struct Counter {
    int changed = 0;
    int initialized = 0;
    void Changed() { ++changed; }
    void Initialized() { ++initialized; }
    void Attach(UIVariable& v) {
        v.OnValueChanged.Add(Delegate<void()>::FromMember(this, &Counter::Changed));
        v.OnValueInitialized.Add(Delegate<void()>::FromMember(this, &Counter::Initialized));
    }
};

} // namespace

TEST(UIVariable, ConvertingSettersFollowTheKindOfTheVariable) {
    struct Case {
        const char* argument;
        std::function<void(UIVariable&)> set;
        // What the slot of that kind must show afterwards. An empty string here means that the
        // argument does not parse as that kind and the setter must throw. An expected empty text
        // would be written with its quotes, so the two cannot be confused.
        std::string boolean, integer, single, text;
    };
    // Greater than zero, yet expected to become False: the conversion to a boolean is not a plain
    // test against zero.
    const float tiniest = std::numeric_limits<float>::denorm_min();
    // Some rows rest on rounding or clamping. 2^32+1 is kept whole as an integer but becomes 2^32
    // as a float, which has 24 significant bits. For the same reason the float row 2^24+1 is
    // already 16777216 before the call, while the double row keeps 16777217. A double of 1e30
    // stops at the int64 limit, and NaN becomes 0.
    const Case cases[] = {
        {"true", [](UIVariable& v) { v.SetValue(true); }, "True", "1", "1", "'True'"},
        {"false", [](UIVariable& v) { v.SetValue(false); }, "False", "0", "0", "'False'"},
        {"int64 2^32+1", [](UIVariable& v) { v.SetValue(std::int64_t(4294967297)); }, "True", "4294967297",
         UIVariable::FloatText(4294967296.0f), "'4294967297'"},
        {"int64 -5", [](UIVariable& v) { v.SetValue(std::int64_t(-5)); }, "True", "-5", "-5", "'-5'"},
        {"float 2.9", [](UIVariable& v) { v.SetValue(2.9f); }, "True", "2", "2.9", "'2.9'"},
        {"float -2.9", [](UIVariable& v) { v.SetValue(-2.9f); }, "True", "-2", "-2.9", "'-2.9'"},
        {"float 1/3", [](UIVariable& v) { v.SetValue(1.0f / 3.0f); }, "True", "0", "0.3333333", "'0.3333333'"},
        {"float tiniest", [tiniest](UIVariable& v) { v.SetValue(tiniest); }, "False", "0", UIVariable::FloatText(tiniest),
         "'" + UIVariable::FloatText(tiniest) + "'"},
        {"float 2^24+1", [](UIVariable& v) { v.SetValue(16777217.0f); }, "True", "16777216", "1.677722E+07", "'1.677722E+07'"},
        {"double 2^24+1", [](UIVariable& v) { v.SetValue(16777217.0); }, "True", "16777217", "1.677722E+07", "'1.677722E+07'"},
        {"double NaN", [](UIVariable& v) { v.SetValue(std::nan("")); }, "True", "0", "NaN", "'NaN'"},
        {"double 1e30", [](UIVariable& v) { v.SetValue(1e30); }, "True", "9223372036854775807", "1E+30", "'1E+30'"},
        {"double -1e30", [](UIVariable& v) { v.SetValue(-1e30); }, "True", "-9223372036854775808", "-1E+30", "'-1E+30'"},
        {"text ' tRUe '", [](UIVariable& v) { v.SetValue(" tRUe "); }, "True", "", "", "' tRUe '"},
        {"text ' -42 '", [](UIVariable& v) { v.SetValue(" -42 "); }, "", "-42", "-42", "' -42 '"},
        {"text '1,234.5'", [](UIVariable& v) { v.SetValue("1,234.5"); }, "", "", "1234.5", "'1,234.5'"},
        {"text '2.5e3'", [](UIVariable& v) { v.SetValue("2.5e3"); }, "", "", "2500", "'2.5e3'"},
        {"text 9223372036854775807", [](UIVariable& v) { v.SetValue("9223372036854775807"); }, "", "9223372036854775807",
         UIVariable::FloatText(9.223372e18f), "'9223372036854775807'"},
    };
    for (const Case& c : cases) {
        const std::pair<K, std::string> expected[] = {
            {K::Boolean, c.boolean}, {K::Integer, c.integer}, {K::Float, c.single}, {K::String, c.text}};
        // Each argument goes into a fresh variable of each of the four kinds, so one row makes
        // four checks and no value is left over from another kind.
        for (const auto& [kind, want] : expected) {
            auto v = Variable("v", kind);
            // Start elsewhere, so every conversion is a change.
            v->booleanValue = !(want == "True");
            // No row expects 99, and the string slot starts out absent, so a setter that wrote
            // nothing or skipped its notification would show.
            v->integerValue = 99;
            v->floatValue = 99;
            Counter counter;
            counter.Attach(*v);
            if (want.empty()) {
                EXPECT_THROW(c.set(*v), Zemble::FormatException) << c.argument << " into " << UIVariableTypeName(kind);
                EXPECT_EQ(counter.changed, 0) << c.argument << " into " << UIVariableTypeName(kind);
                continue;
            }
            c.set(*v);
            EXPECT_EQ(Shown(*v), want) << c.argument << " into " << UIVariableTypeName(kind);
            EXPECT_EQ(counter.changed, 1) << c.argument << " into " << UIVariableTypeName(kind);
            EXPECT_EQ(counter.initialized, 0);
        }
        // An asset variable takes none of these arguments: no throw, even for the texts, no
        // notification, and the asset slot stays without a bundle name.
        auto asset = Variable("a", K::Asset);
        Counter counter;
        counter.Attach(*asset);
        c.set(*asset);
        EXPECT_EQ(counter.changed, 0) << c.argument << " into Asset";
        EXPECT_FALSE(asset->assetValue.BundleNameField().has_value());
    }
}

// The parse has to fail before anything is stored or told. 99999999999999999999 has only digits
// but exceeds the int64 maximum of about 9.22e18, and the null text fails the same way as a
// malformed one.
TEST(UIVariable, TextsThatDoNotParseChangeNothing) {
    const std::pair<K, const char*> cases[] = {
        {K::Boolean, "yes"}, {K::Boolean, ""},        {K::Integer, "12a"}, {K::Integer, "99999999999999999999"},
        {K::Integer, "1.5"}, {K::Integer, "+-3"},     {K::Float, "1.2.3"}, {K::Float, ",5"},
        {K::Float, "abc"},   {K::Integer, nullptr},
    };
    for (const auto& [kind, text] : cases) {
        auto v = Variable("v", kind);
        v->integerValue = 7;
        v->floatValue = 7;
        Counter counter;
        counter.Attach(*v);
        EXPECT_THROW(v->InitValue(text), Zemble::FormatException) << (text ? text : "null");
        EXPECT_EQ(v->integerValue, 7);
        EXPECT_EQ(v->floatValue, 7);
        EXPECT_EQ(counter.initialized + counter.changed, 0);
    }
}

TEST(UIVariable, ReadsTheLowWordAndTheFullValue) {
    auto v = Variable("id", K::Integer);
    v->SetInteger(4294967297);
    // 4294967297 is 2^32 + 1: its low 32 bits are 1, which is what GetInteger returns, while
    // ValueObject carries all 64 bits.
    EXPECT_EQ(v->GetInteger(), 1);
    EXPECT_EQ(std::any_cast<std::int64_t>(v->ValueObject()), 4294967297);
    v->type = static_cast<K>(9);
    EXPECT_FALSE(v->ValueObject().has_value());
    auto fresh = UIVariable::New();
    EXPECT_EQ(fresh->Type(), K::Boolean);
    EXPECT_FALSE(fresh->GetString().has_value());
    EXPECT_FALSE(fresh->GetAsset().Equals(AssetID::Empty)) << "no asset is not the empty asset";
}

// The typed setters write their own slot whatever the kind of the variable is, so one Integer
// variable serves for all of them. The running count shows which calls were changes.
TEST(UIVariable, OnlyARealChangeNotifiesItsOwnChannel) {
    auto v = Variable("v", K::Integer);
    Counter counter;
    counter.Attach(*v);
    v->SetInteger(0);
    EXPECT_EQ(counter.changed, 0);
    v->SetInteger(6);
    v->SetInteger(6);
    EXPECT_EQ(counter.changed, 1);
    v->InitFloat(0.5f);
    EXPECT_EQ(counter.initialized, 1);
    EXPECT_EQ(counter.changed, 1);
    v->SetFloat(std::nanf(""));
    v->SetFloat(std::nanf(""));
    EXPECT_EQ(counter.changed, 3) << "a NaN never equals the slot";
    v->SetString(std::nullopt);
    EXPECT_EQ(counter.changed, 3);
    v->SetString(std::string());
    EXPECT_EQ(counter.changed, 4) << "absent and empty differ";
    // The same empty text again is no change, so only the asset below raises the count from 4 to
    // 5.
    v->SetString(std::string());
    v->SetAsset("ui", "icon");
    AssetID sameNames("ui", "icon");
    sameNames.SetAssetGUID("1234");
    v->SetAsset(sameNames);
    EXPECT_EQ(counter.changed, 5) << "a GUID alone is no change";
    EXPECT_EQ(v->GetAsset().AssetGUIDField().value_or("?"), "") << "the stored GUID is the first one";
    // The first reset raises the count to 6; the second finds the asset already gone.
    v->ResetAsset();
    v->ResetAsset();
    EXPECT_EQ(counter.changed, 6);
    EXPECT_EQ(counter.initialized, 1);
}

TEST(UIVariable, ANotificationRunsOnTheSubscribersItStartedWith) {
    auto v = Variable("v", K::Integer);
    std::vector<std::string> journal;
    Delegate<void()> late = Delegate<void()>::FromKey(&journal, [&] { journal.push_back("late"); });
    // Declared empty so that first can capture it by reference; it is filled below, before any
    // notification runs. The addresses passed as keys all differ, which gives each delegate an
    // identity of its own.
    Delegate<void()> second;
    Delegate<void()> first = Delegate<void()>::FromKey(&late, [&] {
        journal.push_back("first " + std::to_string(v->integerValue));
        v->OnValueChanged.Add(late);
        v->OnValueChanged.Remove(second);
    });
    second = Delegate<void()>::FromKey(&first, [&] { journal.push_back("second"); });
    v->OnValueChanged.Add(first);
    v->OnValueChanged.Add(second);
    v->SetInteger(1);
    // During this round second is removed and late is added, yet second still runs and late does
    // not: the round keeps the list it began with.
    EXPECT_EQ(journal, (std::vector<std::string>{"first 1", "second"}));
    journal.clear();
    v->OnValueChanged.Remove(first);
    v->SetInteger(2);
    // first was taken off by hand and second was removed during the last round, so late is the
    // only subscriber left.
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

// The value is stored before the subscribers run, so the throw reaches the caller of SetBoolean
// but does not undo the write. The subscriber behind the thrower is not called.
TEST(UIVariable, AFailingSubscriberEndsTheNotificationButTheValueStays) {
    auto v = Variable("v", K::Boolean);
    int after = 0;
    v->OnValueChanged.Add(Delegate<void()>::FromKey(&after, [] { throw Zemble::InvalidOperationException("boom"); }));
    v->OnValueChanged.Add(Delegate<void()>::FromKey(&v, [&] { ++after; }));
    EXPECT_THROW(v->SetBoolean(true), Zemble::InvalidOperationException);
    EXPECT_TRUE(v->GetBoolean());
    EXPECT_EQ(after, 0);
}

TEST(UIVariableTable, NamesAreExactAndADuplicateFailsOnceKeepingThePartialMap) {
    BindingTests::BindingScene scene;
    auto* go = Zemble::GameObject::Create("Root");
    auto* table = BindingTests::MakeTable(go, {Variable("Hp", K::Integer), Variable("hp", K::Integer), Variable("Mp", K::Float),
                                               Variable("Hp", K::String), Variable("Late", K::Boolean)});
    // Names enter the map in list order: Hp, hp and Mp are taken, the second Hp throws, and Late
    // is never reached. So Hp stays the Integer one and Late is not found.
    EXPECT_THROW(table->FindVariable("Hp"), Zemble::ArgumentException);
    ASSERT_NE(table->FindVariable("Hp"), nullptr) << "the partial map is used, no retry";
    EXPECT_EQ(table->FindVariable("Hp")->Type(), K::Integer);
    EXPECT_EQ(table->FindVariable("hp")->Type(), K::Integer);
    EXPECT_NE(table->FindVariable("Mp"), nullptr);
    EXPECT_EQ(table->FindVariable("HP"), nullptr);
    EXPECT_EQ(table->FindVariable("Late"), nullptr);
    EXPECT_THROW(table->FindVariable(static_cast<const char*>(nullptr)), Zemble::ArgumentNullException);
    table->variables.clear();
    EXPECT_NE(table->FindVariable("Mp"), nullptr) << "the map is never rebuilt";
    // The duplicate is reported by the exception alone, not in the log.
    EXPECT_TRUE(scene.log.Lines().empty());
}
