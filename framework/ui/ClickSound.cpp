#include "framework/ui/ClickSound.h"

#include "framework/ui/FrameworkUIServices.h"

ZEMBLE_REGISTER_COMPONENT(ClickSound, ZEMBLE_FIELD(audioAsset))

void ClickSound::Play(const std::string& bundleName, const std::string& assetName) {
    if (const auto onClick = FrameworkUIServices::Get().onClick) onClick(bundleName, assetName);
}

void ClickSound::OnPointerClick(Zemble::EventSystems::PointerEventData&) {
    if (audioAsset.IsEmpty()) return;
    Play(audioAsset.BundleName(), audioAsset.AssetName());
}
