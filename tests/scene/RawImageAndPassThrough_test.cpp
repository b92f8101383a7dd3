// Raw images whose textures the scripts hand over, and clicks that pass through a UI element
// to the one below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/events/EventDispatcher.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "scene/LoadRawImage.h"
#include "scene/PenetratEvent.h"
#include "support/UITestSupport.h"

using namespace Zemble;

namespace {

// Writes down the clicks and submits its object receives, in order, as the object's name plus the
// kind of event. The journal is shared by all instances, so one list shows the order across
// several elements.
class Heard : public ScriptBehaviour, public EventSystems::IPointerClickHandler, public EventSystems::ISubmitHandler {
    ZEMBLE_COMPONENT(Heard, ScriptBehaviour)
public:
    // The list is static and outlives a test, so the tests that read it clear it first.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void OnPointerClick(EventSystems::PointerEventData&) override { Journal().push_back(gameObject()->name() + ".click"); }
    void OnSubmit(EventSystems::BaseEventData&) override { Journal().push_back(gameObject()->name() + ".submit"); }
};

// A raw image with its loader (and, when asked, an aspect-ratio fitter), on the test canvas.
Game::LoadRawImage* AddLoader(UITests::UIScene& ui, bool fitter = false) {
    auto* raw = ui.Add<UI::RawImage>("Picture", {100, 100});
    if (fitter) raw->gameObject()->AddComponent<UI::AspectRatioFitter>();
    return raw->gameObject()->AddComponent<Game::LoadRawImage>();
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(Heard)

TEST(LoadRawImage, StaysHiddenUntilATextureArrivesThenShowsItWithItsRatio) {
    UITests::UIScene ui;
    // Held by Ref rather than a raw pointer, because these tests destroy the component or look at
    // it after frames have passed.
    Ref<Game::LoadRawImage> loader = AddLoader(ui, true);
    ui.frames.Step();
    ASSERT_TRUE(loader->image());
    EXPECT_FALSE(loader->image()->enabled()) << "never given a texture: nothing shows";
    EXPECT_EQ(loader->image()->texture(), nullptr);

    // Both switches are set before the texture is handed over, as SetTexture is the step that
    // applies the ratio and the size.
    loader->AutoUpdateAspectRatio = true;
    loader->AutoFitNativeSize = true;
    Ref<Texture2D> texture = Object::Create<Texture2D>(512, 256);
    loader->SetTexture(texture.get());
    EXPECT_TRUE(loader->image()->enabled());
    EXPECT_EQ(loader->image()->texture(), texture.get());
    // 512 / 256 = 2. The fitter has to be on the same object as the loader.
    EXPECT_FLOAT_EQ(loader->gameObject()->GetComponent<UI::AspectRatioFitter>()->aspectRatio(), 2.0f);
    EXPECT_EQ(loader->image()->rectTransform()->sizeDelta(), Vector2(512, 256)) << "native size";
}

TEST(LoadRawImage, WithoutADispatcherDisableAndDestroyClearTheTexture) {
    UITests::UIScene ui;
    // The absence of a dispatcher decides which path the loader takes, so it is asserted before
    // anything else is built.
    ASSERT_EQ(EventDispatcher::Instance(), nullptr);
    Ref<Game::LoadRawImage> loader = AddLoader(ui);
    Ref<Texture2D> texture = Object::Create<Texture2D>(8, 8);
    loader->SetTexture(texture.get());
    // The image is taken from the loader now because the loader is destroyed further down, while
    // the image component on the same object lives on and is checked afterwards.
    Ref<UI::RawImage> image = loader->image();
    loader->SetEnabled(false);
    EXPECT_EQ(image->texture(), nullptr) << "cleared at once";

    loader->SetEnabled(true);
    // Disabling has emptied the image, so it needs a texture again; without one the check after
    // the destruction would pass whatever the loader did.
    loader->SetTexture(texture.get());
    Object::DestroyImmediate(loader.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->texture(), nullptr);
}

TEST(LoadRawImage, WithADispatcherReportsEnableDisableAndDestroyInsteadOfClearing) {
    UITests::UIScene ui;
    // The dispatcher has to exist before the loader is added, since the loader reports itself as
    // soon as it is enabled, which happens while it is being added.
    Ref<EventDispatcher> dispatcher = GameObject::Create("Dispatcher")->AddComponent<EventDispatcher>();
    ASSERT_EQ(EventDispatcher::Instance(), dispatcher.get());
    Ref<Game::LoadRawImage> loader = AddLoader(ui);
    ASSERT_EQ(dispatcher->EnabledImageQueue().size(), 1u);
    EXPECT_EQ(dispatcher->EnabledImageQueue()[0].get(), loader.get()) << "arrives as the component itself";

    Ref<Texture2D> texture = Object::Create<Texture2D>(8, 8);
    loader->SetTexture(texture.get());
    Ref<UI::RawImage> image = loader->image();
    loader->SetEnabled(false);
    ASSERT_EQ(dispatcher->DisabledImageQueue().size(), 1u);
    EXPECT_EQ(dispatcher->DisabledImageQueue()[0].get(), loader.get());
    EXPECT_EQ(image->texture(), texture.get()) << "the scripts decide when to let it go";

    // The id is read while the component still exists. The destroy queue holds plain ids, unlike
    // the other two, because there is no component left to refer to.
    const int id = loader->GetInstanceID();
    Object::DestroyImmediate(loader.get());
    EXPECT_EQ(dispatcher->DestroyedImageQueue(), std::vector<int>{id});
    EXPECT_EQ(image->texture(), texture.get());
    // The dispatcher is reached through a static instance, so it is removed here; the test that
    // needs none would fail if it ran later in the same process.
    Object::DestroyImmediate(dispatcher->gameObject());
}

// Three elements of equal size lie on each other, and the pass goes one element down, not through
// the whole stack.
TEST(PenetratEvent, AClickReachesTheElementRightBelowAsSubmitAndClickOnly) {
    UITests::UIScene ui;
    Heard::Journal().clear();
    auto* under = ui.Add<UI::Image>("Under", {100, 100});  // beneath both: hears nothing
    under->gameObject()->AddComponent<Heard>();
    auto* button = ui.Add<UI::Image>("Button", {100, 100});
    button->gameObject()->AddComponent<Heard>();
    auto* overlay = ui.Add<UI::Image>("Overlay", {100, 100});  // later sibling: in front
    overlay->gameObject()->AddComponent<Heard>();
    overlay->gameObject()->AddComponent<PenetratEvent>();
    ui.AddEventSystem();
    ui.Click(UITests::UIScene::ScreenCenter(overlay->rectTransform()));
    // The overlay hears its own click first. The button then gets the submit before the click, and
    // "Under" stays out of the list.
    EXPECT_EQ(Heard::Journal(), (std::vector<std::string>{"Overlay.click", "Button.submit", "Button.click"}));
}

// Covers the two ends of a pass: an element below that passes clicks on itself, and no element
// below at all.
TEST(PenetratEvent, NothingBelowOrAPassThroughBelowEndsThePass) {
    UITests::UIScene ui;
    Heard::Journal().clear();
    auto* lower = ui.Add<UI::Image>("Lower", {100, 100});
    lower->gameObject()->AddComponent<PenetratEvent>();
    lower->gameObject()->AddComponent<Heard>();
    auto* upper = ui.Add<UI::Image>("Upper", {100, 100});
    upper->gameObject()->AddComponent<PenetratEvent>();
    ui.AddEventSystem();
    // Two pass-through elements on each other: the lower one hears the click once, no loop.
    ui.Click(UITests::UIScene::ScreenCenter(upper->rectTransform()));
    // The upper element has no Heard, so the two entries are what arrived at the lower one. A pass
    // that started over from the lower element would add further entries.
    EXPECT_EQ(Heard::Journal(), (std::vector<std::string>{"Lower.submit", "Lower.click"}));

    // With the lower element gone, the update lets the UI settle before the click, and the journal
    // is cleared so that an empty list speaks for this click alone.
    Object::DestroyImmediate(lower->gameObject());
    ui.Update();
    Heard::Journal().clear();
    ui.Click(UITests::UIScene::ScreenCenter(upper->rectTransform()));
    EXPECT_TRUE(Heard::Journal().empty());
}
