/*
 * Shows textures that arrive from outside and reports the component's life cycle to the event
 * dispatcher. With a dispatcher, letting go of the texture on disable or destroy is left to its
 * receiver; without one, the component clears the image itself.
 */
#include "scene/LoadRawImage.h"

#include "boot/events/EventDispatcher.h"
#include "platform/ui/AspectRatioFitter.h"

ZEMBLE_REGISTER_COMPONENT(Game::LoadRawImage, ZEMBLE_FIELD(BundleName), ZEMBLE_FIELD(AssetName),
                          ZEMBLE_FIELD(AutoFitNativeSize), ZEMBLE_FIELD(AutoUpdateAspectRatio))

namespace Game {

void LoadRawImage::Awake() {
    image_ = gameObject()->GetComponent<Zemble::UI::RawImage>();
    // Nothing shows until the scripts hand a texture over.
    if (image_) image_->SetEnabled(false);
}

void LoadRawImage::SetTexture(Zemble::Texture2D* texture) {
    // Looks the image up again in case a texture is handed over before Awake has run.
    if (!image_) image_ = gameObject()->GetComponent<Zemble::UI::RawImage>();
    if (!image_) return;
    image_->SetTexture(texture);
    image_->SetEnabled(true);
    // Follows the assignment because the native size is that of the texture now shown.
    if (AutoFitNativeSize) image_->SetNativeSize();
    // The height is checked because it is the divisor; a 1024 x 512 texture gives a ratio of 2.
    if (AutoUpdateAspectRatio && texture && texture->height() != 0) {
        if (auto* fitter = gameObject()->GetComponent<Zemble::UI::AspectRatioFitter>())
            fitter->SetAspectRatio(static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
    }
}

void LoadRawImage::ClearTexture() {
    if (image_) image_->SetTexture(nullptr);
}

void LoadRawImage::OnEnable() {
    if (auto* dispatcher = EventDispatcher::Instance()) dispatcher->OnLoadRawImageEnable(this);
}

void LoadRawImage::OnDisable() {
    // With no dispatcher nobody would be told, so the texture reference is dropped here.
    if (auto* dispatcher = EventDispatcher::Instance())
        dispatcher->OnLoadRawImageDisable(this);
    else
        ClearTexture();
}

void LoadRawImage::OnDestroy() {
    if (auto* dispatcher = EventDispatcher::Instance())
        dispatcher->OnLoadRawImageDestroy(this);
    else
        ClearTexture();
}

} // namespace Game
