/*
 * Checks translation from the language switch down to the label, using compiled gettext catalogs
 * and fonts from test bundles. SetCatalog hands over a table of languages and assets; SetLanguage
 * picks an entry and starts a load, and when that ends on a later frame the listeners are told and
 * look-ups use the new catalog. LoadMO skips the table and replaces the catalog at once, telling
 * nobody. This state and the font pool outlive a test, so the fixture resets them before and after
 * each one. The label tests add a component that follows the change and holds a counted pool font.
 */
#include "framework/ui/display/I18N.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/assets/AssetTestFixture.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/FontPool.h"
#include "framework/core/LogSystem.h"
#include "framework/ui/binding/UIVariableBindText.h"
#include "framework/ui/display/I18NCatalog.h"
#include "framework/ui/display/I18NFont.h"
#include "framework/ui/display/TextI18N.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/ui/Text.h"
#include "support/TestFiles.h"

namespace {

using Lang = Zemble::SystemLanguage;
using Takrel::AssetID;
using Takrel::I18N;

std::string ReadMo(const std::string& name) { return testsupport::ReadText(std::string(HOST_BINARY_DIR) + "/fixtures/gettext/" + name); }
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

const AssetID kRu("i18n/cat", "Assets/I18N/ru.bytes");
const AssetID kDe("i18n/cat", "Assets/I18N/de.bytes");
const AssetID kBad("i18n/cat", "Assets/I18N/bad.bytes");
const AssetID kFontA("fonts/main", "Assets/Fonts/Main.fontsettings");
const AssetID kFontB("fonts/main", "Assets/Fonts/Other.fontsettings");

class I18NTest : public assets_test::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        I18N::Reset();
        assets_test::SourceStore s;
        s.bundles["i18n/cat"] = {"Assets/I18N/ru.bytes", "Assets/I18N/de.bytes", "Assets/I18N/bad.bytes"};
        s.files["Assets/I18N/ru.bytes"] = ReadMo("fruit-little.mo");
        s.files["Assets/I18N/de.bytes"] = ReadMo("two-big.mo");
        s.files["Assets/I18N/bad.bytes"] = "not a catalog at all, but long enough to have a header";
        s.bundles["fonts/main"] = {"Assets/Fonts/Main.fontsettings", "Assets/Fonts/Other.fontsettings"};
        s.files["Assets/Fonts/Main.fontsettings"] = R"({"name": "Main"})";
        s.files["Assets/Fonts/Other.fontsettings"] = R"({"name": "Other"})";
        Ship(s);
        StartPipeline();
        Takrel::FontPool::Instance().Reset();
        table = Zemble::ScriptableObject::Create<Takrel::I18NCatalog>();
        // Russian stands twice, the second time with the German file, so a look-up that took the
        // last entry would show German words. Thai has an empty asset, French a broken one, and
        // languages such as Polish, Danish and Dutch are missing.
        table->entries = {{Lang::Russian, kRu}, {Lang::German, kDe}, {Lang::French, kBad}, {Lang::Thai, AssetID::Empty},
                          {Lang::Russian, kDe}};
        listener = I18N::ListenLanguageChanged([this] { ++told; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is dropped before the fixture is taken apart.
        I18N::Reset();
        Takrel::FontPool::Instance().Reset();
        AssetsTest::TearDown();
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : log->Lines()) n += line.message.find(text) != std::string::npos;
        return n;
    }
    // Steps until the listeners were told `count` times in all, then a few frames more.
    void StepUntilTold(int count) {
        // An ASSERT ends only this helper, so a timeout marks the test as failed but the caller
        // goes on.
        ASSERT_TRUE(StepUntil([&] { return told >= count; }));
        // The extra frames let a surplus notification arrive, so that a later check of told can
        // see it.
        frames.Step(3);
    }

    Takrel::I18NCatalog* table = nullptr;
    I18N::ListenHandle listener;
    int told = 0;
};

TEST_F(I18NTest, TheFirstReadFixesTheLanguageItsFirstWriteRunsTheChangeThenTheSameValueDoesNothing) {
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.systemLanguage = Lang::Korean;
    Zemble::SystemInfo::SetFacts(facts);
    EXPECT_EQ(I18N::Language(), Lang::Korean);
    // The read stored the device language but loaded nothing for it: writing it runs the
    // change once; writing it again does nothing.
    I18N::SetLanguage(Lang::Korean);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Logged("Can not find i18n catalog."), 1);
    I18N::SetLanguage(Lang::Korean);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Logged("Can not find i18n catalog."), 1);
    // Before any read the stored value is still "Unknown": writing the device language changes it.
    I18N::Reset();
    // Reset has dropped the listener, so it is registered again; told is not cleared and goes on
    // from 1.
    listener = I18N::ListenLanguageChanged([this] { ++told; });
    I18N::SetLanguage(Lang::Korean);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Logged("Can not find i18n catalog."), 2);
    facts.systemLanguage = Lang::English;
    Zemble::SystemInfo::SetFacts(facts);
}

// Something reads the language before the game sets its table and language (a text with a font
// table, a script), and the device speaks the game's language: the game's write still loads
// that language's catalog and tells the listeners.
TEST_F(I18NTest, AReadBeforeTheGamesFirstWriteOfTheDeviceLanguageStillLoadsItsCatalog) {
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    const Lang device = facts.systemLanguage;
    facts.systemLanguage = Lang::German;
    Zemble::SystemInfo::SetFacts(facts);
    EXPECT_EQ(I18N::Language(), Lang::German);
    I18N::SetCatalog(table);
    I18N::SetLanguage(Lang::German);
    StepUntilTold(1);
    EXPECT_EQ(I18N::GetString("apple"), "Apfel");
    I18N::SetLanguage(Lang::German);
    frames.Step(10);
    EXPECT_EQ(told, 1);
    // The facts belong to the process and I18NTest does not restore them, so the test puts the
    // device language back itself.
    facts.systemLanguage = device;
    Zemble::SystemInfo::SetFacts(facts);
}

TEST_F(I18NTest, ACatalogLoadsOnALaterFrameAndTheFirstEntryCounts) {
    I18N::SetCatalog(table);
    I18N::SetLanguage(Lang::Russian);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(I18N::GetString("apple"), "apple");  // the old (no) catalog until the load ends
    StepUntilTold(1);
    EXPECT_EQ(told, 1);
    // The word comes from the first Russian entry; the second one would give Apfel.
    EXPECT_EQ(I18N::GetString("apple"), "яблоко");
    int64_t five = 5;
    std::vector<Zemble::FormatArg> args{five};
    EXPECT_EQ(I18N::GetPluralString("file", "files", 5), "файлов");
    // Russian plural forms go by the last digits: 21 takes the singular form, because it ends in 1
    // but not in 11, while 5 above takes the form for many.
    EXPECT_EQ(I18N::GetParticularPluralString("shop", "coin", "coins", 21), "монета");
    EXPECT_EQ(I18N::GetParticularString("menu", "Open", args), "Открыть");
    EXPECT_EQ(I18N::GetString("{0} of {1}", std::vector<Zemble::FormatArg>{1, 2}), "1 из 2");
}

TEST_F(I18NTest, AThenBDropsTheLateCatalogOfA) {
    I18N::SetCatalog(table);
    I18N::SetLanguage(Lang::Russian);
    // Written before a frame has passed, so the Russian load is still open. When it ends, its
    // result must neither replace the German catalog nor tell the listeners.
    I18N::SetLanguage(Lang::German);
    StepUntilTold(1);
    frames.Step(10);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(I18N::GetString("apple"), "Apfel");
}

// told climbs by one with every outcome, from 1 to 5, while apple stays Apfel through each failure
// and returns to the source text only at the empty asset.
TEST_F(I18NTest, TableOutcomesKeepOrDropTheCatalogAndAlwaysTell) {
    I18N::SetCatalog(table);
    I18N::SetLanguage(Lang::German);
    StepUntilTold(1);
    ASSERT_EQ(I18N::GetString("apple"), "Apfel");

    // A language the table lacks: logged, catalog kept, told at once.
    I18N::SetLanguage(Lang::Polish);
    // No frame is stepped here: with no asset to load, the listeners are told inside SetLanguage.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Logged("Can not find the language Polish in catalog table."), 1);
    EXPECT_EQ(I18N::GetString("apple"), "Apfel");

    // Bytes the reader rejects: logged with the asset, catalog kept, told.
    I18N::SetLanguage(Lang::French);
    StepUntilTold(3);
    EXPECT_EQ(Logged("Load catalog table i18n/cat: Assets/I18N/bad.bytes failed."), 1);
    EXPECT_GE(Logged("Invalid MO catalog"), 1);
    EXPECT_EQ(I18N::GetString("apple"), "Apfel");

    // A missing asset: the same.
    table->entries.push_back({Lang::Italian, AssetID("i18n/cat", "Assets/I18N/none.bytes")});
    I18N::SetLanguage(Lang::Italian);
    StepUntilTold(4);
    EXPECT_EQ(Logged("Load catalog table i18n/cat: Assets/I18N/none.bytes failed."), 1);
    EXPECT_EQ(I18N::GetString("apple"), "Apfel");

    // An empty asset entry switches translation off.
    I18N::SetLanguage(Lang::Thai);
    EXPECT_EQ(told, 5);
    EXPECT_FALSE(I18N::HasCatalog());
    EXPECT_EQ(I18N::GetString("apple"), "apple");
}

TEST_F(I18NTest, WithoutACatalogLookUpsReturnTheSourceText) {
    // Without a catalog there is no plural choice either: the first text is returned even for 5.
    // Placeholders are still filled in.
    EXPECT_EQ(I18N::GetPluralString("apple", "apples", 5), "apple");
    EXPECT_EQ(I18N::GetString("{0} of {1}", std::vector<Zemble::FormatArg>{1, 2}), "1 of 2");
    EXPECT_EQ(I18N::GetParticularPluralString("c", "apple", "apples", 5, std::vector<Zemble::FormatArg>{1}), "apple");
}

TEST_F(I18NTest, LoadMOFailsToTheCallerAndKeepsThePreviousCatalog) {
    std::string good = ReadMo("two-little.mo");
    I18N::LoadMO(Bytes(good));
    EXPECT_EQ(told, 0);
    // One cut ends within the header, which is longer than 10 bytes; the other keeps the first
    // half of the file and loses the rest. Both must be refused as a whole, with the good catalog
    // left in use.
    for (size_t cut : {size_t(10), good.size() / 2}) {
        std::string bad = good.substr(0, cut);
        EXPECT_THROW(I18N::LoadMO(Bytes(bad)), Zemble::FormatException) << cut;
    }
    EXPECT_EQ(I18N::GetString("apple"), "Apfel");
}

TEST_F(I18NTest, ListenersRemovingThemselvesOrFailingDoNotStopTheOthers) {
    std::vector<std::string> calls;
    I18N::ListenHandle self;
    // The handle gets its value only when this call returns, so the listener captures it by
    // reference and reads it when it runs.
    self = I18N::ListenLanguageChanged([&] {
        calls.push_back("self");
        I18N::UnlistenLanguageChanged(self);
    });
    I18N::ListenLanguageChanged([&] {
        calls.push_back("thrower");
        throw Zemble::InvalidOperationException("listener broke");
    });
    I18N::ListenLanguageChanged([&] { calls.push_back("last"); });
    // No table is set, so each switch tells the listeners at once. The first round calls all
    // three, the second finds self gone. The exception of the thrower is logged and the next
    // listener is still called.
    I18N::SetLanguage(Lang::Danish);
    I18N::SetLanguage(Lang::Dutch);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "thrower", "last", "thrower", "last"}));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Logged("listener broke"), 2);
    EXPECT_THROW(I18N::UnlistenLanguageChanged(self), Zemble::InvalidOperationException);
}

class TextI18NTest : public I18NTest {
protected:
    Zemble::GameObject* MakeText(bool withBinder) {
        auto* go = Zemble::GameObject::Create("Label");
        // Left inactive: the tests set context, font or text first, and the component does its
        // work on activation.
        go->SetActive(false);
        auto* text = go->AddComponent<Zemble::UI::Text>();
        // A marker: if this text is still there, the component has not written its translation.
        text->SetText("shown");
        if (withBinder) go->AddComponent<Takrel::UIVariableBindText>();
        auto* t = go->AddComponent<Takrel::TextI18N>();
        t->text = "apple";
        return go;
    }
    // Zero stands both for a font that was never loaded and for one whose last reference was given
    // back.
    int Refs(const AssetID& id) {
        auto cache = Takrel::FontPool::Instance().FindCache(id);
        return cache ? cache->ReferenceCount() : 0;
    }
};

TEST_F(TextI18NTest, TranslatesIntoTheBinderFormatOrTheText) {
    I18N::LoadMO(Bytes(ReadMo("fruit-little.mo")));
    auto* plain = MakeText(false);
    plain->GetComponent<Takrel::TextI18N>()->context = "";
    // Empty context: the context look-up, which finds no plain "Open" translation.
    plain->GetComponent<Takrel::TextI18N>()->text = "Open";
    plain->SetActive(true);
    EXPECT_EQ(plain->GetComponent<Zemble::UI::Text>()->text(), "Open");
    auto* bound = MakeText(true);
    bound->GetComponent<Takrel::TextI18N>()->context = "menu";
    bound->GetComponent<Takrel::TextI18N>()->text = "Open";
    bound->SetActive(true);
    // With a binder on the object the translation becomes its format instead of being written to
    // the text.
    EXPECT_EQ(bound->GetComponent<Takrel::UIVariableBindText>()->Format(), "Открыть");
    // Disabled: not translated on a change; enabling alone does not translate either.
    auto* component = bound->GetComponent<Takrel::TextI18N>();
    component->SetEnabled(false);
    I18N::LoadMO(Bytes(ReadMo("two-little.mo")));
    // Neither the new catalog nor this switch reaches the label, as LoadMO tells nobody and the
    // component is disabled. Only the next switch, made while it is enabled, brings Öffnen.
    I18N::SetLanguage(Lang::German);
    component->SetEnabled(true);
    EXPECT_EQ(bound->GetComponent<Takrel::UIVariableBindText>()->Format(), "Открыть");
    I18N::SetLanguage(Lang::Danish);
    EXPECT_EQ(bound->GetComponent<Takrel::UIVariableBindText>()->Format(), "Öffnen");
    Zemble::Object::DestroyImmediate(plain);
    Zemble::Object::DestroyImmediate(bound);
    // A listener left by either label would be called here on a destroyed object.
    I18N::SetLanguage(Lang::German);  // a destroyed component left no listener behind
}

TEST_F(TextI18NTest, AMissingFontGivesTheBuiltInFontAndKeepsTheText) {
    auto* fonts = Zemble::ScriptableObject::Create<Takrel::I18NFont>();
    fonts->entries = {{Lang::German, kFontA}};
    I18N::SetLanguage(Lang::Polish);
    auto* go = MakeText(false);
    go->GetComponent<Takrel::TextI18N>()->font = Zemble::Ref<Takrel::I18NFont>(fonts);
    go->SetActive(true);
    auto* text = go->GetComponent<Zemble::UI::Text>();
    EXPECT_EQ(text->font(), Zemble::Font::builtin());
    EXPECT_EQ(text->text(), "shown");
    EXPECT_EQ(Logged("The text Label can not find font for language: Polish"), 1);
}

TEST_F(TextI18NTest, PoolFontReferencesBalanceAcrossSwitchesStaleLoadsAndDestroy) {
    auto* fonts = Zemble::ScriptableObject::Create<Takrel::I18NFont>();
    fonts->entries = {{Lang::German, kFontA}, {Lang::Dutch, kFontB}, {Lang::Danish, kFontA}};
    I18N::SetLanguage(Lang::German);
    auto* go = MakeText(false);
    go->GetComponent<Takrel::TextI18N>()->font = Zemble::Ref<Takrel::I18NFont>(fonts);
    go->SetActive(true);
    auto* text = go->GetComponent<Zemble::UI::Text>();
    ASSERT_TRUE(StepUntil([&] { return text->font() && text->font()->name() == "Main"; }));
    EXPECT_EQ(Refs(kFontA), 1);
    EXPECT_EQ(text->text(), "apple");

    I18N::SetLanguage(Lang::Dutch);
    ASSERT_TRUE(StepUntil([&] { return text->font()->name() == "Other"; }));
    EXPECT_EQ(Refs(kFontA), 0);
    EXPECT_EQ(Refs(kFontB), 1);

    // Danish starts a load of A; Dutch again before it lands: the stale font goes back.
    I18N::SetLanguage(Lang::Danish);
    I18N::SetLanguage(Lang::Dutch);
    frames.Step(10);
    EXPECT_EQ(Refs(kFontA), 0);
    // The count alone could already be right while a load is still open; waiting for the pool to
    // finish its loads makes it final.
    ASSERT_TRUE(StepUntil([&] { return Refs(kFontB) == 1 && Takrel::FontPool::Instance().LoadingCount() == 0; }));
    frames.Step(3);
    EXPECT_EQ(Refs(kFontB), 1);

    Zemble::Object::DestroyImmediate(go);
    EXPECT_EQ(Refs(kFontA), 0);
    EXPECT_EQ(Refs(kFontB), 0);
}

} // namespace
