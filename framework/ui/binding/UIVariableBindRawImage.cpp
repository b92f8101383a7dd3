#include "framework/ui/binding/UIVariableBindRawImage.h"

#include "framework/assets/TexturePool.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindRawImage, ZEMBLE_FIELD(textureBind), ZEMBLE_FIELD(autoFitNativeSize),
                          ZEMBLE_FIELD(isSync), ZEMBLE_FIELD(isRealtimeUnload))

namespace Takrel {

void UIVariableBindRawImage::Awake() {
    UIVariableBind::Awake();
    rawImage = Zemble::Ref<Zemble::UI::RawImage>(GetComponent<Zemble::UI::RawImage>());
    // Hidden until a texture arrives.
    if (Zemble::UI::RawImage* target = rawImage.get()) target->SetEnabled(false);
}

void UIVariableBindRawImage::BindVariables() {
    BeginBind(textureVariable != nullptr);
    textureVariable = BindOne(textureBind, Handler(), "UIVariableBindRawImage");
    if (textureVariable) isDirty = true;
}

void UIVariableBindRawImage::UnbindVariables() {
    UnbindOne(textureVariable, Handler());
    // The raw image keeps its texture assignment.
    ReleaseHeld();
}

void UIVariableBindRawImage::Update() {
    if (!isDirty) return;
    isDirty = false;
    if (!textureVariable) return;
    const AssetID& asset = textureVariable->GetAsset();
    if (!(asset == textureAsset)) ChangeSprite(asset);
}

void UIVariableBindRawImage::ChangeSprite(const AssetID& asset) {
    if (asset == textureAsset) return;
    textureAsset = asset;
    if (asset.IsEmpty()) {
        if (Zemble::UI::RawImage* target = rawImage.get()) target->SetTexture(nullptr);
        ReleaseHeld(); // no longer shown
        return;
    }
    // The held texture stays until the new one is shown.
    LoadFromPool(asset);
}

void UIVariableBindRawImage::LoadFromPool(const AssetID& asset) {
    Zemble::Ref<UIVariableBindRawImage> self(this);
    const bool unload = isRealtimeUnload;
    TexturePool::Instance().Load(
        asset,
        [self, asset, unload](Zemble::Texture* loaded) {
            if (UIVariableBindRawImage* binder = self.get()) {
                binder->OnTextureLoaded(asset, loaded);
            } else if (loaded && Zemble::Application::isPlaying()) {
                TexturePool::Instance().Free(loaded, unload);
            }
        },
        isSync);
}

void UIVariableBindRawImage::OnTextureLoaded(const AssetID& asset, Zemble::Texture* loaded) {
    Zemble::UI::RawImage* target = rawImage.get();
    if (!target) {
        GiveBack(loaded);
        return;
    }
    if (!loaded) Zemble::Debug::LogError(Zemble::Format("Load texture {0} failed.", asset.ToString()), gameObject());
    if (!(asset == textureAsset)) {
        GiveBack(loaded);
        return;
    }
    if (!loaded) {
        // The picture shown (and its reference) stays; with none, the image stays hidden.
        if (!target->texture()) target->SetEnabled(false);
        return;
    }
    target->SetTexture(loaded);
    target->SetEnabled(true);
    if (autoFitNativeSize) target->SetNativeSize();
    // Only now that the new picture shows does the old one go back (the same texture again
    // keeps exactly one reference: the new one is taken before the old is given).
    Zemble::Ref<Zemble::Texture> previous = texture;
    texture = Zemble::Ref<Zemble::Texture>(loaded);
    GiveBack(previous.get());
}

void UIVariableBindRawImage::GiveBack(Zemble::Texture* loaded) const {
    if (loaded && Zemble::Application::isPlaying()) TexturePool::Instance().Free(loaded, isRealtimeUnload);
}

void UIVariableBindRawImage::ReleaseHeld() {
    Zemble::Ref<Zemble::Texture> held = texture;
    texture = nullptr;
    GiveBack(held.get());
}

} // namespace Takrel
