// The scripts' photo, settings, layer and sprite-texture helpers of UtilGrent, through the
// device stand-ins (pickers and the cropping view) that start-up wires in.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BindingsFixture.h"
#include "render/materials/MaterialMgr.h"
#include "app/startup/HostStartup.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/pickers/ImageCropper.h"
#include "platform/pickers/Pickers.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;

class UtilGrentPhotoBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        HostStartup::Install();
        Pickers::DesktopPickers::Reset();
        Pickers::DesktopImageCropper::Reset();
        // The process id keeps two test processes running at once from sharing a folder and
        // deleting each other's photo.png.
        folder = std::filesystem::temp_directory_path() / ("photo_bindings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        Pickers::DesktopPickers::Reset();
        Pickers::DesktopImageCropper::Reset();
        std::filesystem::remove_all(folder);
        BindingsFixture::TearDown();
    }
    // A 4 x 4 PNG whose pixel (x, y) has red x / 4 and green y / 4.
    std::string Picture() {
        auto* t = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
        // No two pixels share a colour, so a crop's origin can be read back from its first pixel:
        // (1, 2) gives red 0.25 and green 0.5.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Zemble::Color(x / 4.0f, y / 4.0f, 0, 1));
        t->Apply();
        std::vector<uint8_t> png = t->EncodeToPNG();
        Zemble::Object::DestroyImmediate(t);
        const std::string path = (folder / "photo.png").string();
        // The stream is a temporary, closed at the end of this statement, so the whole PNG is on
        // disk before the path is handed out.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path;
    }
    std::filesystem::path folder;
    Zemble::FrameStepper frames;
};

TEST_F(UtilGrentPhotoBindings, APickedPhotoIsCroppedSquareAndTheSourceDestroyed) {
    ASSERT_EQ(Run("got = nil UtilGrent.OpenNativePhoto(function(a, b) got = {a = a, b = b} end)"), "");
    const auto calls = Pickers::DesktopPickers::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "gallery");
    EXPECT_EQ(calls[0].mime, "image/*");
    // Delivering a path opens the cropping view within the same call; the next line checks it
    // without stepping a frame.
    ASSERT_TRUE(Pickers::DesktopPickers::Deliver(Picture()));
    ASSERT_TRUE(Pickers::ImageCropper::IsOpen());
    const auto settings = Pickers::DesktopImageCropper::OpenSettings();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->ovalSelection);
    EXPECT_FALSE(settings->autoZoomEnabled);
    EXPECT_TRUE(settings->clearBackground);
    EXPECT_EQ(settings->selectionAspectRatio, 1.0f);
    EXPECT_FALSE(settings->markTextureNonReadable);
    EXPECT_TRUE(settings->keepOriginalSize);

    // Position (1, 2), then size 2 x 2. The script's callback has run by the time this returns.
    ASSERT_TRUE(Pickers::DesktopImageCropper::Select(1, 2, 2, 2));
    EXPECT_EQ(Eval("got.a == got.b and got.a ~= nil"), "true");
    lua_getglobal(L(), "got");
    lua_getfield(L(), -1, "a");
    // The reference is taken while the texture is still on the Lua stack; the pop then removes
    // both the field and the table got. It tests false once the texture is destroyed, which the
    // check after the frame step relies on.
    Zemble::Ref<Zemble::Texture2D> cropped(ZLua::StackTraits<Zemble::Texture2D*>::Check(L(), -1));
    lua_pop(L(), 2);
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->width(), 2);
    EXPECT_EQ(cropped->height(), 2);
    EXPECT_TRUE(cropped->isReadable());
    // Eight-bit PNG channels cannot hold 0.25 exactly (64 / 255 is about 0.251), hence the
    // tolerance.
    EXPECT_NEAR(cropped->GetPixel(0, 0).r, 0.25f, 0.01f);  // the selection's corner, (1, 2) of the photo
    EXPECT_NEAR(cropped->GetPixel(0, 0).g, 0.5f, 0.01f);
    frames.Step();
    EXPECT_TRUE(cropped) << "the result is the script's";
}

TEST_F(UtilGrentPhotoBindings, ACancelledCropAnswersNothingTwiceAndStillDestroysTheSource) {
    auto* own = Zemble::Object::Create<Zemble::Texture2D>(8, 8);
    // Watches the source without keeping it alive, so its destruction can be seen after the script
    // has handed it over.
    Zemble::Ref<Zemble::Texture2D> source(own);
    SetGlobal("own", own);
    // The callback stores a comparison because a nil argument saved to a global would look the
    // same as a callback that never ran. One call is expected, with both arguments nil.
    ASSERT_EQ(Run("calls = 0 UtilGrent.CutPhoto(own, function(a, b) calls = calls + 1 seen = (a == nil and b == nil) end)"), "");
    ASSERT_TRUE(Pickers::DesktopImageCropper::Cancel());
    EXPECT_EQ(Eval("calls"), "1");
    EXPECT_EQ(Eval("seen"), "true");
    frames.Step();
    EXPECT_FALSE(source) << "the source belongs to the cropping";

    // A second view while one is open fails at once; without a callback nothing is called.
    auto* first = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    auto* second = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    SetGlobal("first", first);
    SetGlobal("second", second);
    // The second view is refused inside CutPhoto itself: its callback has already run when the
    // script returns, so failed is 1 before anything is selected.
    ASSERT_EQ(Run("UtilGrent.CutPhoto(first, nil) failed = 0 UtilGrent.CutPhoto(second, function(a) failed = failed + 1 end)"), "");
    EXPECT_EQ(Eval("failed"), "1");
    // This finishes the first view, whose callback is nil. The count staying at 1 shows that the
    // refused request was not queued behind it.
    ASSERT_TRUE(Pickers::DesktopImageCropper::Select(0, 0, 1, 1));
    EXPECT_EQ(Eval("failed"), "1");
    // Leaving the callback out is not the same as passing nil: one argument matches no overload,
    // while an explicit nil was accepted above.
    EXPECT_EQ(Eval("UtilGrent.CutPhoto(first)"), "error: no overload for method takes '1' arguments");
}

TEST_F(UtilGrentPhotoBindings, RefusedAccessShowsTheNoticeAndOpensSettings) {
    // Has to be set before the script asks for the camera, since the refusal is what is being
    // tested.
    Pickers::DesktopPickers::SetPermission(Pickers::Permission::Denied);
    ASSERT_EQ(Run("UtilGrent.OpenNativeCamera(function() called = true end)"), "");
    ASSERT_EQ(Run("UtilGrent.OpenSettings()"), "");
    const auto calls = Pickers::DesktopPickers::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].what, "camera");
    EXPECT_EQ(calls[1].what, "camera settings");
    EXPECT_EQ(calls[2].what, "gallery settings");
    EXPECT_FALSE(Pickers::ImageCropper::IsOpen());
    // The callback would have set called to true, so nil means that refused access never reaches
    // it.
    EXPECT_EQ(Eval("called"), "nil");
}

TEST_F(UtilGrentPhotoBindings, RendererLayerAndTheFallItemTexture) {
    auto* root = Zemble::GameObject::Create("root");
    auto* plain = Zemble::GameObject::Create("plain");
    auto* drawn = Zemble::GameObject::Create("drawn");
    auto* hidden = Zemble::GameObject::Create("hidden");
    // The tree is root > plain > drawn and root > hidden. Only drawn is both active and fitted
    // with a renderer, and it sits below an object without one, so the search has to go deeper
    // than root's own children.
    plain->transform()->SetParent(root->transform());
    drawn->transform()->SetParent(plain->transform());
    hidden->transform()->SetParent(root->transform());
    auto* renderer = drawn->AddComponent<Zemble::MeshRenderer>();
    hidden->AddComponent<Zemble::MeshRenderer>();
    hidden->SetActive(false);
    SetGlobal("root", root);
    // The fraction is dropped, so 7.9 becomes layer 7, and a nil root is accepted without an
    // error.
    ASSERT_EQ(Run("UtilGrent.SetRendererLayer(root, 7.9) UtilGrent.SetRendererLayer(nil, 3)"), "");
    EXPECT_EQ(drawn->layer(), 7);
    EXPECT_EQ(plain->layer(), 0) << "no renderer";
    EXPECT_EQ(hidden->layer(), 0) << "inactive";

    auto* shared = Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr));
    renderer->SetSharedMaterials({Zemble::Ref<Zemble::Material>(shared)});
    auto* texture = Zemble::Object::Create<Zemble::Texture2D>(16, 16);
    auto* sprite = Zemble::Sprite::Create(texture, Zemble::Rect(0, 0, 8, 8), Zemble::Vector2(0.5f, 0.5f));
    SetGlobal("drawnRenderer", static_cast<Zemble::Renderer*>(renderer));
    SetGlobal("sprite", sprite);
    ASSERT_EQ(Run("UtilGrent.CreateSpriteTightForFallItem(drawnRenderer, sprite)"), "");
    // The texture must land on the renderer's cloned material. Were it set on the shared one, each
    // renderer using that material would change with it.
    Zemble::Material* own = MaterialMgr::Instance().GetClonedMaterial(renderer);
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->GetTexture(Zemble::Shader::PropertyToID("_MainTex")), texture);
    EXPECT_EQ(shared->GetTexture(Zemble::Shader::PropertyToID("_MainTex")), nullptr);
    // Unlike SetRendererLayer, this helper reports a nil object as an error.
    EXPECT_THAT(Eval("UtilGrent.CreateSpriteTightForFallItem(nil, sprite)"), HasSubstr("Object reference not set"));
    MaterialMgr::Instance().OnGameStop();
}

} // namespace
} // namespace BindingsTest
