#pragma once
// Shows the texture named by an Asset variable on the raw image of its object, loaded through
// the texture pool. The binder holds one pool reference on the texture it shows and keeps it
// until the next picture is on screen, so the old one is never unloaded while still shown.
// Changes are applied by the per-frame step, the last one of a frame only.
#include <memory>
#include <string>

#include "framework/assets/AssetID.h"
#include "framework/ui/binding/UIVariableBind.h"
#include "platform/engine/assets/Texture.h"
#include "platform/ui/RawImage.h"

namespace Takrel {

class UIVariableBindRawImage : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindRawImage, UIVariableBind)
public:
    void BindVariables() override;
    void UnbindVariables() override;

    void ChangeSprite(const AssetID& asset);
    void LoadFromPool(const AssetID& asset);

    std::string textureBind;
    bool autoFitNativeSize = false;
    bool isSync = false;
    bool isRealtimeUnload = false;
    Zemble::Ref<Zemble::Texture> texture;
    AssetID textureAsset; // no asset yet, so the first value is always applied
    std::shared_ptr<UIVariable> textureVariable;
    bool isDirty = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnTextureChanged() { isDirty = true; }
    void OnTextureLoaded(const AssetID& asset, Zemble::Texture* loaded);
    void GiveBack(Zemble::Texture* loaded) const;
    void ReleaseHeld();
    UIVariable::Channel::Handler Handler() {
        return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindRawImage::OnTextureChanged);
    }

    Zemble::Ref<Zemble::UI::RawImage> rawImage;
};

} // namespace Takrel
