// The button behaviours (press scaling, the expanding row, the repair button), the tutorial
// spotlight and the input field helpers.
#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/tween/Tween.h"
#include "framework/ui/views/UIBlock.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/input/Screen.h"
#include "support/GuiInput.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"
#include "ui/ButtonClickScale.h"
#include "ui/FixButtonComponent.h"
#include "ui/GameUIServices.h"
#include "ui/GuideMask.h"
#include "ui/ShrinkButton.h"
#include "ui/TextInputLimitChar.h"
#include "ui/UIHideInputPlaceholder.h"

using namespace Zemble;
using UITests::UIScene;
namespace fs = std::filesystem;

namespace {

// Has no event system behind it, because the tests call the handlers directly. The handlers are
// given a named variable, as in `auto e = Press()`.
EventSystems::PointerEventData Press() { return EventSystems::PointerEventData(nullptr); }

TEST(ButtonClickScale, ShrinksOnlyWhenInteractableAndAlwaysComesBack) {
    UIScene ui;
    auto* image = ui.Add<UI::Image>("Button", {80, 40});
    auto* button = image->gameObject()->AddComponent<UI::Button>();
    // Switched off beforehand, so that the check below proves the component switches it on.
    image->SetRaycastTarget(false);
    auto* scale = image->gameObject()->AddComponent<ButtonClickScale>();
    EXPECT_EQ(button->transition(), UI::Selectable::Transition::None);
    EXPECT_TRUE(image->raycastTarget());
    // Differs from the untouched scale of 1.0, so a return to ClickUpScale can be told from no
    // change at all.
    scale->ClickUpScale = 1.1f;

    button->SetInteractable(false);
    auto e = Press();
    scale->OnPointerDown(e);
    ui.frames.Step(5);
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 1.0f) << "not interactable: no shrink";
    // Release scales to ClickUpScale even though the press was ignored: x goes from 1.0 to 1.1.
    scale->OnPointerUp(e);
    ui.frames.Step(5);
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 1.1f);

    button->SetInteractable(true);
    scale->OnPointerDown(e);
    ui.frames.Step(5);
    // Depth shrinks with the other axes. 0.9 is the component's own pressed scale, as the test
    // sets none.
    EXPECT_FLOAT_EQ(scale->transform()->localScale().z, 0.9f);
    // No frame is stepped before the check, so the scale has to be set directly; a tween would
    // still stand at 0.9.
    scale->SetEnabled(false);
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 1.1f) << "disabled: back at once";

    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<ButtonClickScale>();
    EXPECT_NE(plain->GetComponent<Takrel::UIBlock>(), nullptr) << "no graphic: an invisible blocker catches the press";
}

// A toggle that drives a row of one item: `item` changes its width and `move` slides, while
// `group` carries the opacity.
class ShrinkButtonTest : public ::testing::Test {
protected:
    UIScene ui;
    Ref<UI::Toggle> toggle;
    Ref<ShrinkButton> shrink;
    Ref<RectTransform> item, move;
    Ref<CanvasGroup> group;

    void SetUp() override {
        auto* img = ui.Add<UI::Image>("Toggle", {40, 40});
        // Inactive until the fields are filled, so the component does not come alive with an empty
        // row.
        img->gameObject()->SetActive(false);
        toggle = img->gameObject()->AddComponent<UI::Toggle>();
        shrink = img->gameObject()->AddComponent<ShrinkButton>();
        // Both numbers return in the checks: expanded, the item is 200 wide and the slide ends at
        // -200 / 2 = -100; collapsed, the width is -10, the negative of the spacing.
        shrink->normalWidth = 200;
        shrink->spaceing = 10;
        item = ui.Add<UI::Image>("Item", {0, 40})->GetComponent<RectTransform>();
        group = item->gameObject()->AddComponent<CanvasGroup>();
        move = ui.Add<UI::Image>("Move", {40, 40})->GetComponent<RectTransform>();
        // The order is item, sliding object, dot; this entry has no dot.
        shrink->transList.push_back({item->gameObject(), move->gameObject(), nullptr});
        img->gameObject()->SetActive(true);
        ui.frames.Step();
    }
};

TEST_F(ShrinkButtonTest, ExpandingSlidesToMinusHalfTheWidthFullyOpaqueOnUnscaledTime) {
    // With the time scale at 0 a tween on scaled time would stand still, so reaching the end
    // values proves the tweens use unscaled time.
    Time::SetTimeScale(0);
    toggle->SetIsOn(true);
    // Long enough for the slides to finish; the checks are on end values, not on the way there.
    ui.frames.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(item->sizeDelta().x, 200);
    EXPECT_FLOAT_EQ(item->sizeDelta().y, 40) << "the height stays";
    EXPECT_FLOAT_EQ(move->anchoredPosition().x, -100);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(move->gameObject()->activeSelf());

    toggle->SetIsOn(false);
    ui.frames.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(item->sizeDelta().x, -10);
    EXPECT_FLOAT_EQ(move->anchoredPosition().x, 0);
    EXPECT_FALSE(move->gameObject()->activeSelf()) << "hidden once its slide completes";
    // The time scale is global and would freeze later tests if it stayed at 0.
    Time::SetTimeScale(1);
}

TEST_F(ShrinkButtonTest, AQuickSecondToggleKillsTheFirstTweens) {
    toggle->SetIsOn(true);
    // Two frames leave the tweens under way, so the second toggle meets running ones.
    ui.frames.Step(2);
    // A copy of the list, because the next toggle puts other tweens in its place. One row entry
    // gives two tweens.
    auto first = shrink->tweens();
    ASSERT_EQ(first.size(), 2u);
    toggle->SetIsOn(false);
    // Checked before another frame runs: the kill happens inside SetIsOn. Were the old tweens left
    // alive, they would pull the same values the other way.
    for (auto& t : first) EXPECT_FALSE(t->IsActive()) << "killed, not completed";
    EXPECT_FALSE(first[0]->IsComplete());
    // These are the two tweens of the collapse, which took the place of the killed pair.
    EXPECT_EQ(shrink->runningTweens(), 2u);
    ui.frames.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(item->sizeDelta().x, -10);
    EXPECT_FALSE(move->gameObject()->activeSelf());
}

TEST_F(ShrinkButtonTest, TheDotShowsWhenAnActiveItemHasItsOwnDot) {
    // `dot` belongs to the button and `own` to the item; both objects start active.
    GameObject* dot = GameObject::Create("Dot");
    GameObject* own = GameObject::Create("OwnDot");
    shrink->redPoint = dot;
    shrink->transList[0].redPoint = own;
    EXPECT_EQ(shrink->GetRedPoint(), 1);
    // GetRedPoint just works out the answer; CheckRedPoint applies it to the button's dot, so the
    // two are called in turn.
    shrink->CheckRedPoint();
    EXPECT_TRUE(dot->activeSelf());
    own->SetActive(false);
    EXPECT_EQ(shrink->GetRedPoint(), 0);
    shrink->CheckRedPoint();
    EXPECT_FALSE(dot->activeSelf());
    own->SetActive(true);
    // The item's dot is active again here, so the 0 can come from nothing but the hidden item.
    item->gameObject()->SetActive(false);
    EXPECT_EQ(shrink->GetRedPoint(), 0) << "the item itself must be shown";
}

TEST(ShrinkButton, ACloneTakesItsRowAlongPointingAtItsOwnItems) {
    UIScene ui;
    GameObject* root = GameObject::Create("Row");
    // Stays inactive, so the test sees what cloning does without the row running.
    root->SetActive(false);
    root->AddComponent<RectTransform>();
    auto child = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        // False keeps the local placement rather than the one in the world.
        go->AddComponent<RectTransform>()->SetParent(root->transform(), false);
        return go;
    };
    auto* shrink = root->AddComponent<ShrinkButton>();
    shrink->transList.push_back({child("Item"), child("Move"), child("Dot")});
    // The entries refer to children of the same root, so cloning has to turn them into the
    // matching children of the copy.
    auto* clone = static_cast<GameObject*>(Object::Instantiate(root));
    auto* copied = clone->GetComponent<ShrinkButton>();
    ASSERT_EQ(copied->transList.size(), 1u);
    // Compares object identity: a reference still pointing into the original row would fail,
    // though the names are the same.
    EXPECT_EQ(copied->transList[0].gameObj.get(), clone->transform()->Find("Item")->gameObject());
    EXPECT_EQ(copied->transList[0].redPoint.get(), clone->transform()->Find("Dot")->gameObject());
}

// A persistent folder of its own, with a bundle cache in it.
class FixButtonTest : public ::testing::Test {
protected:
    FrameStepper frames;
    fs::path dir;
    // In the persistent folder but beyond BundleCache, and the target of the link in the cache, so
    // a repair that follows links would be noticed.
    fs::path outside;
    // Counts calls of the restart callback; `clears` does the same for luaClearCache.
    int restarts = 0;
    int clears = 0;
    // What luaClearCache answers: true means the scripts take over the rest of the repair.
    bool scriptsClear = false;
    bool rootExists = true;
    Ref<FixButtonComponent> fix;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("fixbutton-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "BundleCache/LuaAssetBundle");
        fs::create_directories(dir / "BundleCache/ui");
        outside = dir / "keep.txt";
        Write(outside);
        // Lies under the name that storedName below returns, so deleting it proves the component
        // maps the manifest's path through that callback.
        Write(dir / "BundleCache/LuaAssetBundle/LuaAssetBundle.lua.stored");
        Write(dir / "BundleCache/ui/main.bundle");
        Write(dir / "BundleCache/ui/locked.bundle");
        // A read-only file, which the repair has to delete like the others.
        fs::permissions(dir / "BundleCache/ui/locked.bundle", fs::perms::owner_read);
        fs::create_symlink(outside, dir / "BundleCache/ui/link.bundle");
        Application::SetPersistentDataPath(dir.string());
        GameUIServices::Startup s;
        // The callbacks read the fixture's members when they are called, so a test can change
        // rootExists or scriptsClear after SetUp.
        s.gameRootExists = [this] { return rootExists; };
        s.luaClearCache = [this] {
            ++clears;
            return scriptsClear;
        };
        s.restart = [this] { ++restarts; };
        s.storedName = [](const std::string& path) { return path + ".stored"; };
        GameUIServices::Get().startup = s;
        // Made last, when the data path and the callbacks are already in place.
        fix = GameObject::Create("Fix")->AddComponent<FixButtonComponent>();
    }
    void TearDown() override {
        // The callbacks hold `this`, so they have to go before the fixture does.
        GameUIServices::Reset();
        // With an error code remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static void Write(const fs::path& p) { std::ofstream(p) << "data"; }
};

TEST_F(FixButtonTest, TheScriptsCanTakeOverAfterTheManifestIsGone) {
    // The repair deletes the manifest first and then asks the scripts. Their yes ends it there, so
    // the other bundles remain and no restart follows.
    scriptsClear = true;
    fix->Repair();
    EXPECT_FALSE(fs::exists(dir / "BundleCache/LuaAssetBundle/LuaAssetBundle.lua.stored")) << "deleted by its stored name";
    EXPECT_TRUE(fs::exists(dir / "BundleCache/ui/main.bundle"));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(restarts, 0);
}

TEST_F(FixButtonTest, OtherwiseEveryCachedFileGoesButNothingOutsideAndTheGameRestarts) {
    fix->Repair();
    EXPECT_FALSE(fs::exists(dir / "BundleCache/ui/main.bundle"));
    EXPECT_FALSE(fs::exists(dir / "BundleCache/ui/locked.bundle")) << "read-only too";
    // symlink_status looks at the link itself; a plain exists would follow it to keep.txt.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "BundleCache/ui/link.bundle"))) << "the link goes";
    EXPECT_TRUE(fs::exists(outside)) << "its target stays";
    EXPECT_EQ(restarts, 1);

    // The files are still cleared without a game root, but neither callback runs: both counters
    // keep the 1 from the first repair.
    rootExists = false;
    Write(dir / "BundleCache/ui/again.bundle");
    fix->Repair();
    EXPECT_FALSE(fs::exists(dir / "BundleCache/ui/again.bundle"));
    EXPECT_EQ(restarts, 1) << "no game root: nothing to restart";
    EXPECT_EQ(clears, 1) << "nor to ask";
}

TEST_F(FixButtonTest, AFailingRepairIsLogged) {
    // A folder with content where the manifest should be cannot be removed as a file.
    fs::remove(dir / "BundleCache/LuaAssetBundle/LuaAssetBundle.lua.stored");
    // The inner folder matters: a plain remove also deletes a folder if it is empty, and the
    // repair would then succeed.
    fs::create_directories(dir / "BundleCache/LuaAssetBundle/LuaAssetBundle.lua.stored/x");
    testsupport::LogCapture log;
    fix->Repair();
    EXPECT_TRUE(log.Contains(LogType::Error, "[FixButton] DoFix Fail! ")) ;
    // The error ends the repair before it reaches the restart.
    EXPECT_EQ(restarts, 0);
}

TEST_F(FixButtonTest, TheBoxIsMadeOnceWithItsTextsAndClosesFromItsButtons) {
    EXPECT_FALSE(fix->IsMessageBoxOpen());
    GameObject* prefab = GameObject::Create("Box");
    // The object names form the paths that the component looks up, such as "ButtonOK/Text", so
    // they have to match exactly.
    auto text = [&](const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->SetParent(parent, false);
        go->AddComponent<UI::Text>();
        return go;
    };
    auto button = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->SetParent(prefab->transform(), false);
        go->AddComponent<UI::Image>();
        go->AddComponent<UI::Button>();
        return go;
    };
    prefab->AddComponent<RectTransform>();
    text("Title", prefab->transform());
    text("Content", prefab->transform());
    text("Text", button("ButtonOK")->transform());
    text("Text", button("BtnCancel")->transform());
    button("close_btn");
    fix->prefab = prefab;

    // The first call creates the box from the prefab; later calls show the same one again.
    fix->OnLuaClickFix();
    ASSERT_TRUE(fix->IsMessageBoxOpen());
    GameObject* box = fix->messageBox();
    auto textOf = [&](const char* path) { return box->transform()->Find(path)->GetComponent<UI::Text>()->text(); };
    // The prefab's texts are not filled in by the test, so the strings can come from the component
    // alone.
    EXPECT_EQ(textOf("Title"), "Auto-repair");
    EXPECT_EQ(textOf("Content"), "Proceed and the cache date will be rewritten to download missing data. Confirm to fix?");
    EXPECT_EQ(textOf("ButtonOK/Text"), "Confirm to fix");
    EXPECT_EQ(textOf("BtnCancel/Text"), "Cancel");
    box->transform()->Find("BtnCancel")->GetComponent<UI::Button>()->onClick.Invoke();
    EXPECT_FALSE(fix->IsMessageBoxOpen());
    fix->OnLuaClickFix();
    // The same object returns, so closing hides the box and does not destroy it.
    EXPECT_EQ(fix->messageBox(), box) << "made once";
    box->transform()->Find("close_btn")->GetComponent<UI::Button>()->onClick.Invoke();
    EXPECT_FALSE(fix->IsMessageBoxOpen());
    EXPECT_EQ(FixButtonComponent::Instance(), fix.get());
}

TEST_F(FixButtonTest, TheCornerButtonIsDrawnWhileVisibleAndAClickOpensTheBox) {
    // The button's place is worked out from the screen width when the component is made, 800 - 120
    // = 680, so the fixture's component is replaced after the size is set.
    Screen::SetResolution(800, 600);
    Object::DestroyImmediate(fix.get());
    fix = GameObject::Create("Fix")->AddComponent<FixButtonComponent>();
    EXPECT_FLOAT_EQ(fix->rect.x, 680) << "120 from the right edge";
    EXPECT_FLOAT_EQ(fix->rect.y, 10);
    // Marks the button: the draw records are searched for this very texture, which leaves out
    // other buttons.
    Ref<Texture2D> image = Object::Create<Texture2D>(4, 4);
    fix->image = image.get();
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<RectTransform>();
    fix->prefab = box;
    auto drawn = [&] {
        std::vector<GUIDrawRecord> out;
        for (const auto& r : GUIRecorder::LastFrame())
            if (r.control == "Button" && r.image.get() == image.get()) out.push_back(r);
        return out;
    };
    frames.Step(2);
    auto buttons = drawn();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FLOAT_EQ(buttons[0].rect.x, 680);
    EXPECT_FLOAT_EQ(buttons[0].rect.width, 100);
    // The click goes to the recorded rectangle and takes effect in the next frame, hence the step
    // before the check.
    GuiTest::QueueClick(buttons[0]);
    frames.Step();
    EXPECT_TRUE(fix->IsMessageBoxOpen());
    fix->Hide();
    frames.Step();
    EXPECT_TRUE(drawn().empty());
    // The resolution is shared state, so it goes back for the tests that follow.
    Screen::Reset();
}

// A mask over the whole 400 by 400 scene with a 100 by 100 target. The material is kept, because
// the effect shows in its "_Radius" value.
class GuideMaskTest : public ::testing::Test {
protected:
    UIScene ui{400, 400};
    Ref<Material> material;
    Ref<GuideMask> mask;

    GuideMask* Make(bool withCamera) {
        auto* image = ui.Add<UI::Image>("Mask", {400, 400});
        // Uses the shader if it is registered and creates one by that name otherwise, so the test
        // does not rely on shader files being loaded.
        material = Material::Create(Shader::Find("UI/GuideMask") ? Shader::Find("UI/GuideMask") : Shader::Create("UI/GuideMask"));
        image->SetMaterial(material.get());
        mask = image->gameObject()->AddComponent<GuideMask>();
        // The rectangles and the camera are assigned before the first frame, in which the
        // component starts.
        mask->rootRect = image->GetComponent<RectTransform>();
        mask->uiRect = ui.Add<UI::Image>("Target", {100, 100})->GetComponent<RectTransform>();
        if (withCamera) mask->cam = GameObject::Create("UICamera")->AddComponent<Camera>();
        ui.frames.Step();
        return mask.get();
    }
    float Radius() const { return material->GetFloat("_Radius"); }
};

TEST_F(GuideMaskTest, AQuarterSquareClosesInToItsCapsuleRadius) {
    Make(true);
    mask->DoChangeEffect();
    // Read without stepping a frame: a run opens the mask to 2 at once and then closes in.
    EXPECT_FLOAT_EQ(Radius(), 2.0f);
    // Stops as soon as the run is done; the bound of 400 frames, 8 seconds of game time, keeps a
    // run that does not end from hanging the test.
    for (int i = 0; i < 400 && mask->finishedRuns() == 0; ++i) ui.frames.Step(1, 0.02);
    ASSERT_EQ(mask->finishedRuns(), 1);
    // The target covers 100 / 400 = 0.25 of each side, so half a side is 0.125. Then 0.125² +
    // 0.125² = 0.03125, and twice its root is about 0.354.
    EXPECT_NEAR(Radius(), 2 * std::sqrt(0.03125f), 1e-4);
}

TEST_F(GuideMaskTest, WithoutCameraTheMaskStaysOpen) {
    Make(false);
    mask->DoChangeEffect();
    ui.frames.Step(3);
    // The run still counts as finished, so code that waits for the end is not left waiting.
    EXPECT_EQ(mask->finishedRuns(), 1);
    EXPECT_FLOAT_EQ(Radius(), 2.0f);
}

TEST_F(GuideMaskTest, AnEarlyRequestRunsOnStartAndAMissingMaterialIsReported) {
    // Built by hand instead of with Make, because the request has to come before the object is
    // active.
    auto* image = ui.Add<UI::Image>("Mask", {400, 400});
    image->gameObject()->SetActive(false);
    material = Material::Create(Shader::Find("UI/GuideMask") ? Shader::Find("UI/GuideMask") : Shader::Create("UI/GuideMask"));
    // Any value other than 2 would do: it lets the last radius check show that the run has begun.
    material->SetFloat("_Radius", 0.5f);
    image->SetMaterial(material.get());
    auto* early = image->gameObject()->AddComponent<GuideMask>();
    early->DoChangeEffect();
    EXPECT_TRUE(early->startPending());
    image->gameObject()->SetActive(true);
    ui.frames.Step();
    EXPECT_FALSE(early->startPending());
    EXPECT_FLOAT_EQ(Radius(), 2.0f) << "the run began";
    EXPECT_EQ(GuideMask::Instance(), early);

    // Capturing has to begin before the component is made, or its error could be missed.
    testsupport::LogCapture log;
    GameObject::Create("Bare")->AddComponent<GuideMask>();
    ui.frames.Step();
    EXPECT_TRUE(log.Contains(LogType::Error, "Can not find GuideMaskShader!"));
}

TEST(TextInputLimitChar, NarrowUnitsWeighLessThanWideOnes) {
    const std::string wide = "\xe5\xad\x97";  // one CJK character
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Weights are counted in hundredths. Nine narrow letters fit into 6 and ten do not, so one
    // weighs more than 60 and at most 66. A wide character weighs 100: "ab" leaves room for four
    // of them, not five.
    struct Case {
        std::string text;
        std::string kept;
    } cases[] = {
        {"abcdefghi", "abcdefghi"},
        {"abcdefghij", "abcdefghi"},
        {times(wide, 6), times(wide, 6)},
        {times(wide, 7), times(wide, 6)},
        {"ab" + times(wide, 5), "ab" + times(wide, 4)},
        {times("\xc3\xa9", 7), times("\xc3\xa9", 6)},  // é is two bytes: weighs 1
        {"abc", "abc"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextInputLimitChar::Limit(c.text, 6), c.kept) << c.text;
    // Two of these fit into 5 and three do not, so one weighs more than a wide character. The room
    // left after the second is not filled with part of the third.
    EXPECT_EQ(TextInputLimitChar::Limit("\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 5),
              "\xf0\x9f\x98\x80\xf0\x9f\x98\x80") << "a character is never cut in half";
}

TEST(TextInputLimitChar, TheFieldIsCutAtTheEndOfAnEditAndOnlyThen) {
    UIScene ui;
    auto* image = ui.Add<UI::Image>("Field", {100, 30});
    // Activated once both components are there, because the limit component sets up the field when
    // it wakes.
    image->gameObject()->SetActive(false);
    auto* field = image->gameObject()->AddComponent<UI::InputField>();
    auto* limit = image->gameObject()->AddComponent<TextInputLimitChar>();
    image->gameObject()->SetActive(true);
    // Twice the default maximum of 6: a coarse cap while typing, wide enough for the narrow
    // letters that the weighted cut allows.
    EXPECT_EQ(field->characterLimit, 12);
    int changes = 0;
    field->onValueChanged.AddListener([&](std::string) { ++changes; });
    field->SetText("abcdef");
    // SetText itself notifies, so the count restarts before the part under test.
    changes = 0;
    field->onEndEdit.Invoke(field->text);
    EXPECT_EQ(changes, 0) << "within the limit: untouched";
    // Twelve letters pass the field's own cap, so what shortens them to nine is the cut at the end
    // of the edit.
    field->SetText("abcdefghijkl");
    field->onEndEdit.Invoke(field->text);
    EXPECT_EQ(field->text, "abcdefghi");
    (void)limit;
}

TEST(TextInputLimitChar, LimitsOfMillionsNeitherOverflowNorCut) {
    // 30 million characters are three billion hundredths: past a 32-bit count.
    const std::string text(1000, 'a');
    // 30000000 * 100 is 3000000000, above the 2147483647 that a 32-bit int can hold; a wrapped
    // negative limit would cut the text to nothing.
    EXPECT_EQ(TextInputLimitChar::Limit(text, 30000000), text);
    EXPECT_EQ(TextInputLimitChar::Limit(text, INT_MAX), text);
    // A negative limit keeps nothing, like a limit with no room.
    EXPECT_EQ(TextInputLimitChar::Limit(text, -1), "");

    testsupport::LogCapture log;
    UIScene ui;
    auto* image = ui.Add<UI::Image>("Field", {100, 30});
    image->gameObject()->SetActive(false);
    auto* field = image->gameObject()->AddComponent<UI::InputField>();
    // Set while inactive, because the field's limit is derived on activation. Twice this value is
    // 4000000000, too large for an int, so the limit stops at INT_MAX and the log says so once.
    image->gameObject()->AddComponent<TextInputLimitChar>()->maxCharacters = 2000000000;
    image->gameObject()->SetActive(true);
    EXPECT_EQ(field->characterLimit, INT_MAX);
    EXPECT_EQ(log.Count("TextInputLimitChar: maxCharacters 2000000000 is beyond the field's character limit"), 1);
    field->SetText(text);
    field->onEndEdit.Invoke(field->text);
    EXPECT_EQ(field->text, text);
}

TEST(UIHideInputPlaceholder, ThePlaceholderHidesWhileSelected) {
    UIScene ui;
    auto* image = ui.Add<UI::Image>("Field", {100, 30});
    auto* field = image->gameObject()->AddComponent<UI::InputField>();
    // A child of the field, which therefore stays active itself while the hint is hidden.
    auto* hint = ui.Add<UI::Text>("Placeholder", {100, 30}, {0, 0}, image->transform());
    field->placeholder = hint;
    auto* hide = image->gameObject()->AddComponent<UIHideInputPlaceholder>();
    // Lets the component start with the placeholder already assigned; the select events after it
    // are sent by hand.
    ui.frames.Step();
    EventSystems::BaseEventData e;
    hide->OnSelect(e);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    hide->OnDeselect(e);
    EXPECT_TRUE(hint->gameObject()->activeSelf());
}

} // namespace
