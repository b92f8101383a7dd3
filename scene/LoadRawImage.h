#pragma once
// Marks a raw image whose texture comes from an asset bundle. The component only names the
// asset and shows what it is given: it reports enabling, disabling and destruction to the
// event channel into Lua, and the scripts load the texture and hand it back (SetTexture) or
// let it go. The raw image stays disabled until a texture arrives.
#include <string>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/RawImage.h"

namespace Game {

class LoadRawImage : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LoadRawImage, Zemble::ScriptBehaviour)
public:
    std::string BundleName;
    std::string AssetName;
    bool AutoFitNativeSize = false;
    bool AutoUpdateAspectRatio = false;

    // Shows the texture: the raw image takes it and is enabled; then, as switched on, the
    // image takes the texture's size and the object's aspect-ratio fitter its width / height.
    void SetTexture(Zemble::Texture2D* texture);

    Zemble::UI::RawImage* image() const { return image_.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClearTexture();

    Zemble::Ref<Zemble::UI::RawImage> image_;
};

} // namespace Game
