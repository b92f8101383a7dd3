/*
 * Swaps a raw image between its own texture and a region of the atlas texture, chosen by the UV
 * rectangle, so no sprite object has to be made or destroyed. RequestAtlasSprite remembers the
 * texture and UV it asked with, and OnSpritePackLost puts them back. SetTexture gives up the old
 * request before it makes a new one.
 */
#include "ui/atlas/UIDynamicRawImage.h"

#include "platform/engine/assets/Texture2D.h"
#include "ui/atlas/DynamicAtlas.h"
#include "ui/atlas/DynamicAtlasManager.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

ZEMBLE_REGISTER_COMPONENT(UIDynamicRawImage, ZEMBLE_FIELD(dynamicAtlasName))

DynamicAtlas* UIDynamicRawImage::UsableAtlas() const {
    if (!DynamicAtlasManager::IsSupported()) return nullptr;
    return DynamicAtlasManager::Instance().GetDynamicAtlas(dynamicAtlasName);
}

void UIDynamicRawImage::Awake() {
    RawImage::Awake();
    RequestAtlasSprite();
}

// Here, not in OnDestroy: a raw image given its texture while inactive is already a receiver
// of the atlas, and may be destroyed without ever waking.
void UIDynamicRawImage::EngineDestroyed() {
    RawImage::EngineDestroyed();
    ReleaseSprite();
}

void UIDynamicRawImage::RequestAtlasSprite() {
    DynamicAtlas* atlas = UsableAtlas();
    if (!atlas) return;
    if (spritePackID == -1) {
        Zemble::Texture* shown = texture();
        if (currentPath.empty() || !shown) return;
        const Zemble::Rect uv = uvRect();
        const float w = float(shown->width()), h = float(shown->height());
        // Turns UV into pixels: (0.5, 0, 0.5, 1) on a 200 x 100 texture asks for (100, 0, 100,
        // 100).
        const Zemble::Rect rect(uv.x * w, uv.y * h, uv.width * w, uv.height * h);
        if (rect == Zemble::Rect::zero) return;
        spritePackID = atlas->RequestSprite(currentPath, shown, rect, this);
        isReceiverRegistered = true;
        requestedTexture_ = shown;
        requestedUV_ = uv;
    } else if (!isReceiverRegistered) {
        isReceiverRegistered = atlas->TryAddReceiver(spritePackID, this);
    }
}

void UIDynamicRawImage::ReleaseSprite() {
    // Forgotten ahead of the early return, so a texture set afterwards is not replaced by the old
    // one.
    requestedTexture_ = {};
    DynamicAtlas* atlas = UsableAtlas();
    if (!atlas || !isReceiverRegistered) return;
    if (spritePackID != -1) {
        atlas->ReleaseSprite(spritePackID, this);
        spritePackID = -1;
    }
    isReceiverRegistered = false;
}

void UIDynamicRawImage::SetTexture(const std::string& path, Zemble::Texture* value) {
    if (value && texture() && value == texture() && path == currentPath) return;
    ReleaseSprite();
    RawImage::SetTexture(value);
    currentPath = path;
    // An atlas place may have left its own UV here; it is reset before the request, which computes
    // its region from it.
    SetUVRect(Zemble::Rect(0, 0, 1, 1));
    RequestAtlasSprite();
}

void UIDynamicRawImage::OnSpritePackStateChanged(Zemble::Texture2D* atlasTexture, const Zemble::Rect& rect) {
    Zemble::Rect uv = rect;
    if (atlasTexture) {
        const float W = float(atlasTexture->width()), H = float(atlasTexture->height());
        // The place (512, 256, 128, 64) in a 1024 x 1024 atlas gives the UV (0.5, 0.25, 0.125,
        // 0.0625).
        uv = Zemble::Rect(rect.x / W, rect.y / H, rect.width / W, rect.height / H);
    }
    if (texture() && texture() == atlasTexture && uvRect() == uv) return;
    // The base call leaves the request alone; SetTexture here would release it.
    RawImage::SetTexture(atlasTexture);
    SetUVRect(uv);
}

void UIDynamicRawImage::OnSpritePackLost() {
    // The request is gone with its place: nothing to release, and the image shows its own texture.
    spritePackID = -1;
    isReceiverRegistered = false;
    // If the place was lost before the atlas texture was shown, the image still has its own
    // texture and nothing changes.
    if (requestedTexture_ && texture() != requestedTexture_.get()) {
        RawImage::SetTexture(requestedTexture_.get());
        SetUVRect(requestedUV_);
    }
    requestedTexture_ = {};
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
