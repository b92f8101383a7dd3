#pragma once
// Shows the sprite named by an Asset variable on the image of its object, loaded through the
// sprite pool (the image holds the sprite's reference), and optionally its fill amount from a
// Float variable. A load that arrives after the variable moved on is given back unseen.
#include <memory>
#include <string>

#include "framework/assets/AssetID.h"
#include "framework/ui/binding/UIVariableBind.h"
#include "platform/ui/Image.h"

namespace Takrel {

class UIVariableBindImage : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindImage, UIVariableBind)
public:
    void BindVariables() override;
    void UnbindVariables() override;

    void ChangeSprite(const AssetID& asset);
    void LoadFromPool(const AssetID& asset);
    // With autoDisable, the image is enabled exactly when it has a sprite.
    void CheckEnable();

    std::string spriteBind;
    std::string fillAmountBind;
    bool autoFitNativeSize = false;
    bool autoDisable = true;
    AssetID spriteAsset; // no asset yet, so the first value is always applied
    std::shared_ptr<UIVariable> spriteVariable;
    std::shared_ptr<UIVariable> fillAmountVariable;

protected:
    void Awake() override;

private:
    void OnSpriteChanged();
    void OnFillAmountChanged();
    void OnSpriteLoaded(const AssetID& asset, Zemble::Sprite* sprite);
    Zemble::UI::Image* ImageWidget();
    UIVariable::Channel::Handler SpriteHandler() {
        return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindImage::OnSpriteChanged);
    }
    UIVariable::Channel::Handler FillHandler() {
        return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindImage::OnFillAmountChanged);
    }

    Zemble::Ref<Zemble::UI::Image> image;
};

} // namespace Takrel
