/*
 * Feeds an image from two independent variables, one for the sprite and one for the fill amount. A
 * sprite change records the wanted asset in spriteAsset, starts a pool load and ends in
 * OnSpriteLoaded, which compares the arriving asset with that record before showing it. The load's
 * own reference is given back whether or not the sprite is shown.
 */
#include "framework/ui/binding/UIVariableBindImage.h"

#include "framework/assets/SpritePool.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindImage, ZEMBLE_FIELD(spriteBind), ZEMBLE_FIELD(fillAmountBind),
                          ZEMBLE_FIELD(autoFitNativeSize), ZEMBLE_FIELD(autoDisable))

namespace Takrel {

namespace {
constexpr const char* kLogger = "UIVariableBindImage";
}

void UIVariableBindImage::Awake() {
    UIVariableBind::Awake();
    ImageWidget();
    // Applies autoDisable from the start, so an image without a sprite is off even when no
    // variable is bound.
    CheckEnable();
}

Zemble::UI::Image* UIVariableBindImage::ImageWidget() {
    if (!image) image = Zemble::Ref<Zemble::UI::Image>(GetComponent<Zemble::UI::Image>());
    return image.get();
}

void UIVariableBindImage::BindVariables() {
    BeginBind(spriteVariable != nullptr || fillAmountVariable != nullptr);
    spriteVariable = BindOne(spriteBind, SpriteHandler(), kLogger);
    if (spriteVariable) OnSpriteChanged();
    fillAmountVariable = BindOne(fillAmountBind, FillHandler(), kLogger);
    if (fillAmountVariable) OnFillAmountChanged();
}

void UIVariableBindImage::UnbindVariables() {
    UnbindOne(spriteVariable, SpriteHandler());
    UnbindOne(fillAmountVariable, FillHandler());
}

void UIVariableBindImage::OnSpriteChanged() {
    if (!ImageWidget() || !spriteVariable) return;
    ChangeSprite(spriteVariable->GetAsset());
}

void UIVariableBindImage::OnFillAmountChanged() {
    Zemble::UI::Image* target = ImageWidget();
    if (!target || !fillAmountVariable) return;
    target->SetFillAmount(fillAmountVariable->GetFloat());
}

void UIVariableBindImage::ChangeSprite(const AssetID& asset) {
    // The asset is already shown or on its way, so no second load is started.
    if (asset == spriteAsset) {
        CheckEnable();
        return;
    }
    // Recorded before the load starts: a completion arriving inside the load call is accepted.
    spriteAsset = asset;
    if (asset.IsEmpty()) {
        if (Zemble::UI::Image* target = ImageWidget()) target->SetSprite(nullptr);
        CheckEnable();
        return;
    }
    LoadFromPool(asset);
}

void UIVariableBindImage::LoadFromPool(const AssetID& asset) {
    // The callback may outlive this binder, so it goes through a reference it can test. If the
    // binder is gone, the loaded sprite still has to be returned to the pool.
    Zemble::Ref<UIVariableBindImage> self(this);
    SpritePool::Instance().Load(asset, [self, asset](Zemble::Sprite* sprite) {
        if (UIVariableBindImage* binder = self.get()) {
            binder->OnSpriteLoaded(asset, sprite);
        } else if (sprite) {
            SpritePool::Instance().Free(sprite, false);
        }
    });
}

void UIVariableBindImage::OnSpriteLoaded(const AssetID& asset, Zemble::Sprite* sprite) {
    Zemble::UI::Image* target = image.get();
    // If the variable moves from A to B while A is loading, A arrives with spriteAsset already B.
    // It is then freed without being shown, and the image is left for B's load.
    const bool show = sprite && target && asset == spriteAsset;
    // The image takes its own reference before the load's one goes back, so the count never
    // touches zero on the way.
    if (show) SpritePool::Instance().SetImageSprite(target, sprite);
    if (sprite) SpritePool::Instance().Free(sprite, false);
    // Placed after the release above, so a missing image does not keep the load's reference.
    if (!target) return;
    if (!sprite) Zemble::Debug::LogError(Zemble::Format("Load sprite {0} failed.", asset.ToString()), gameObject());
    // An outdated load must not resize the image or change its enabled state.
    if (!(asset == spriteAsset)) return;
    if (show && autoFitNativeSize) target->SetNativeSize();
    CheckEnable();
}

void UIVariableBindImage::CheckEnable() {
    if (!autoDisable) return;
    if (Zemble::UI::Image* target = ImageWidget()) target->SetEnabled(target->sprite() != nullptr);
}

} // namespace Takrel
