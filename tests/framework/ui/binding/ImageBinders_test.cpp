// The image and raw-image binders over the real sprite and texture pools, loading from a
// shipped bundle store on the stepped clock.
#include <gtest/gtest.h>

#include "support/assets/AssetTestFixture.h"
#include "framework/assets/ReferenceDict.h"
#include "framework/assets/SpritePool.h"
#include "framework/assets/TexturePool.h"
#include "framework/ui/binding/UIVariableBindImage.h"
#include "framework/ui/binding/UIVariableBindRawImage.h"
#include "framework/ui/binding/UIVariableTable.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

using namespace Takrel;
using Zemble::GameObject;

namespace {

// Checks that the sprite and texture binders end up showing the last asset asked for and give back
// the reference of each load that was overtaken. SetUp ships a small store and builds an inactive
// root whose table holds one asset and one float variable. A test adds a widget and its binder,
// names the variables, calls Activate, then changes values and steps frames until the pools are
// idle. The pools and ReferenceDict are shared by the whole process, so they are reset before and
// after each test.
const AssetID kA("ui/icons", "a.png");
const AssetID kB("ui/icons", "b.png");
// Names the shipped bundle but a file that is not in it, so the failure comes from the asset and
// not from the bundle.
const AssetID kMissing("ui/icons", "none.png");

class ImageBinders : public assets_test::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Failed loads are observed through the error messages gathered here. The listener
        // captures this, so TearDown has to remove it before the fixture goes.
        consoleHandle = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            if (type == Zemble::LogType::Error) errors.push_back(message);
        });
        std::string png = assets_test::ReadText(HOST_SOURCE_DIR "/tests/fixtures/packer/game/Assets/Art/icon.png");
        assets_test::SourceStore s;
        s.bundles["ui/icons"] = {"Assets/UI/a.png", "Assets/UI/b.png"};
        // Both sprites share the same picture data, so tests tell them apart by pointer and by
        // cache entry, not by content.
        for (const char* name : {"Assets/UI/a.png", "Assets/UI/b.png"}) {
            s.files[name] = png;
            s.files[std::string(name) + ".sprite.json"] = R"({"pixelsPerUnit": 100})";
        }
        Ship(s);
        StartPipeline();
        Reset();
        root = GameObject::Create("Root");
        // While the root is inactive, variables and binder names can be filled in before anything
        // binds.
        root->SetActive(false);
        table = root->AddComponent<UIVariableTable>();
        auto v = UIVariable::New();
        v->name = "Icon";
        v->type = UIVariableType::Asset;
        auto f = UIVariable::New();
        f->name = "Fill";
        f->type = UIVariableType::Float;
        table->variables = {v, f};
        // The fixture and the table share these variables, so a value set through icon or fill
        // reaches the binders.
        icon = v;
        fill = f;
    }
    void TearDown() override {
        // The reference is empty if a test stopped before Activate.
        if (rootRef) Zemble::Object::Destroy(rootRef.get());
        // Destroy is deferred, so frames have to pass before the binders let go of their assets.
        // Only then are the references updated and the pools reset.
        frames.Step(2);
        ReferenceDict::Update();
        Reset();
        Zemble::Debug::RemoveListener(consoleHandle);
        AssetsTest::TearDown();
    }
    static void Reset() {
        SpritePool::Instance().Reset();
        TexturePool::Instance().Reset();
        ReferenceDict::Reset();
    }
    GameObject* Widget() {
        GameObject* go = GameObject::Create("Widget");
        go->transform()->SetParent(root->transform(), false);
        return go;
    }
    void Activate() {
        root->SetActive(true);
        rootRef = Zemble::Ref<GameObject>(root);
    }
    // Gives 0 both for an asset that is not cached and for one cached without holders. Where the
    // difference matters, tests check FindCache for null.
    static int SpriteRefs(const AssetID& id) {
        auto cache = SpritePool::Instance().FindCache(id);
        return cache ? cache->ReferenceCount() : 0;
    }
    static int TextureRefs(const AssetID& id) {
        auto cache = TexturePool::Instance().FindCache(id);
        return cache ? cache->ReferenceCount() : 0;
    }
    bool Loaded(const std::function<bool()>& done) { return StepUntil(done); }

    GameObject* root = nullptr;
    Zemble::Ref<GameObject> rootRef;
    UIVariableTable* table = nullptr;
    std::shared_ptr<UIVariable> icon, fill;
    std::vector<std::string> errors;
    int consoleHandle = 0;
};

} // namespace

TEST_F(ImageBinders, ImageShowsOnlyTheLastWantedSpriteAndGivesStaleLoadsBack) {
    GameObject* go = Widget();
    auto* image = go->AddComponent<Zemble::UI::Image>();
    auto* binder = go->AddComponent<UIVariableBindImage>();
    binder->spriteBind = "Icon";
    binder->fillAmountBind = "Fill";
    Zemble::Ref<Zemble::UI::Image> imageRef(image);
    // Values set before activation have to be picked up when the binder binds, not only on a later
    // change.
    icon->SetAsset(kA);
    fill->SetFloat(0.25f);
    Activate();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FALSE(image->enabled()); // no sprite yet

    // A -> B -> A in one frame: loads start for B and A; only A is shown, B's is given back.
    icon->SetAsset(kB);
    icon->SetAsset(kA);
    // Waiting for the sprite alone could end while B is still loading, and B's reference would
    // then not yet be settled.
    ASSERT_TRUE(Loaded([&] { return SpriteRefs(kA) == 1 && SpritePool::Instance().LoadingCount() == 0 && image->sprite(); }));
    frames.Step(2);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite(), SpritePool::Instance().FindCache(kA)->GetObject());
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(SpriteRefs(kA), 1); // the image's own reference
    EXPECT_EQ(SpriteRefs(kB), 0);

    // A pending load of B overtaken by the empty asset: B never shows, the image empties.
    icon->SetAsset(kB);
    icon->SetAsset(AssetID::Empty);
    // No frame is stepped in between: the empty asset clears the image within the SetAsset call.
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_FALSE(image->enabled());
    // The queue is checked as well, since a load that has not started yet is not counted as
    // loading.
    ASSERT_TRUE(Loaded([&] { return SpritePool::Instance().LoadingCount() == 0 && SpritePool::Instance().QueueLength() == 0; }));
    frames.Step(2);
    ReferenceDict::Update();
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(SpriteRefs(kB), 0);

    // A failed load logs and leaves the image as it was.
    icon->SetAsset(kA);
    ASSERT_TRUE(Loaded([&] { return image->sprite() != nullptr; }));
    icon->SetAsset(kMissing);
    ASSERT_TRUE(Loaded([&] { return !errors.empty(); }));
    EXPECT_EQ(errors.back(), "Load sprite ui/icons: none.png failed.");
    EXPECT_NE(image->sprite(), nullptr);
    EXPECT_TRUE(image->enabled());

    fill->SetFloat(3.0f);
    // 3.0 is beyond the full amount and ends up as 1.0.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    Zemble::Object::Destroy(go);
    frames.Step(2);
    ReferenceDict::Update();
    EXPECT_FALSE(imageRef);
    EXPECT_EQ(SpriteRefs(kA), 0);
    // No listener may stay on the variable, or the next change would call a destroyed binder.
    EXPECT_EQ(icon->OnValueChanged.Count(), 0);
}

TEST_F(ImageBinders, AutoDisableOffKeepsAnEmptyImageEnabled) {
    GameObject* go = Widget();
    auto* image = go->AddComponent<Zemble::UI::Image>();
    auto* binder = go->AddComponent<UIVariableBindImage>();
    binder->spriteBind = "Icon";
    // The table has no such variable. The binder logs it with the widget's name, and the image
    // stays enabled.
    binder->fillAmountBind = "Lost";
    binder->autoDisable = false;
    icon->SetAsset(AssetID::Empty);
    Activate();
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_TRUE(log->Contains("Widget can not find a variable Lost"));
}

TEST_F(ImageBinders, RawImageAppliesTheLastChangeOfAFrameAndHoldsOneTexture) {
    GameObject* go = Widget();
    auto* raw = go->AddComponent<Zemble::UI::RawImage>();
    auto* binder = go->AddComponent<UIVariableBindRawImage>();
    binder->textureBind = "Icon";
    // With this on, a texture leaves the cache once its last reference is returned, so FindCache
    // gives null for A after B has replaced it.
    binder->isRealtimeUnload = true;
    Zemble::Ref<Zemble::UI::RawImage> rawRef(raw);
    Activate();
    EXPECT_FALSE(raw->enabled()); // hidden until a texture arrives
    frames.Step(1);
    EXPECT_FALSE(raw->enabled()); // the empty asset clears, it does not show

    icon->SetAsset(kA);
    ASSERT_TRUE(Loaded([&] { return raw->texture() != nullptr; }));
    EXPECT_TRUE(raw->enabled());
    EXPECT_EQ(TextureRefs(kA), 1);
    Zemble::Ref<Zemble::Texture> shownA(raw->texture());

    // A -> B -> A within a frame: nothing new is loaded.
    icon->SetAsset(kB);
    icon->SetAsset(kA);
    frames.Step(3);
    EXPECT_EQ(raw->texture(), shownA.get());
    // A null cache entry says more than a count of 0: B was never requested at all.
    EXPECT_EQ(TexturePool::Instance().FindCache(kB), nullptr);

    // A keeps its reference while B loads, and goes back once B shows.
    icon->SetAsset(kB);
    frames.Step(1);
    EXPECT_EQ(TextureRefs(kA), 1);
    // A stays on screen while B loads, so waiting for a non-null texture alone would end at once.
    ASSERT_TRUE(Loaded([&] { return raw->texture() != shownA.get() && raw->texture() != nullptr; }));
    EXPECT_EQ(TextureRefs(kB), 1);
    EXPECT_EQ(TexturePool::Instance().FindCache(kA), nullptr); // realtime unload, no other holder

    // A load of A overtaken by B again is given back unseen; a failed load keeps the picture.
    icon->SetAsset(kA);
    // The frame in between lets A's load begin. Two changes within one frame would collapse into
    // the last, as above.
    frames.Step(1);
    icon->SetAsset(kB);
    ASSERT_TRUE(Loaded([&] { return TexturePool::Instance().LoadingCount() == 0 && TexturePool::Instance().QueueLength() == 0; }));
    frames.Step(3);
    EXPECT_EQ(TextureRefs(kA), 0);
    // Asking for B again while it is shown leaves one reference, not two.
    EXPECT_EQ(TextureRefs(kB), 1);
    Zemble::Ref<Zemble::Texture> shownB(raw->texture());
    icon->SetAsset(kMissing);
    ASSERT_TRUE(Loaded([&] { return !errors.empty(); }));
    EXPECT_EQ(errors.back(), "Load texture ui/icons: none.png failed.");
    EXPECT_EQ(raw->texture(), shownB.get());
    EXPECT_TRUE(raw->enabled());
    EXPECT_EQ(TextureRefs(kB), 1);

    Zemble::Object::Destroy(go);
    frames.Step(2);
    EXPECT_FALSE(rawRef);
    // Here the count falls without ReferenceDict::Update, which the sprite test calls first.
    EXPECT_EQ(TextureRefs(kB), 0);
    EXPECT_EQ(icon->OnValueChanged.Count(), 0);
}

TEST_F(ImageBinders, AFailedFirstRawImageLoadStaysHidden) {
    GameObject* go = Widget();
    auto* raw = go->AddComponent<Zemble::UI::RawImage>();
    go->AddComponent<UIVariableBindRawImage>()->textureBind = "Icon";
    icon->SetAsset(kMissing);
    Activate();
    ASSERT_TRUE(Loaded([&] { return !errors.empty(); }));
    // One more frame gives a late change the chance to show the image by mistake.
    frames.Step(1);
    EXPECT_FALSE(raw->enabled());
    EXPECT_EQ(raw->texture(), nullptr);
}
