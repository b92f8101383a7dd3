#include "framework/ui/ClickSound.h"

ZEMBLE_REGISTER_COMPONENT(ClickSound, ZEMBLE_FIELD(audioAsset))

void ClickSound::OnPointerClick(Zemble::EventSystems::PointerEventData&) {
    if (audioAsset.IsEmpty()) return;
    Play(audioAsset.BundleName(), audioAsset.AssetName());
}
