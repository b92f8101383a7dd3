/*
 * Keeps one atlas request per image and swaps the shown sprite as the atlas answers. SetSprite
 * shows the caller's sprite, then requests a place; OnSpritePackStateChanged builds a sprite over
 * that place, and OnSpritePackLost goes back to the original. spritePackID is -1 while no request
 * is held, and isReceiverRegistered tells whether there is anything to release.
 */
#include "ui/atlas/UIDynamicImage.h"

#include "ui/atlas/DynamicAtlas.h"
#include "ui/atlas/DynamicAtlasManager.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

ZEMBLE_REGISTER_COMPONENT(UIDynamicImage, ZEMBLE_FIELD(dynamicAtlasName), ZEMBLE_FIELD(needNativeSize))

DynamicAtlas* UIDynamicImage::UsableAtlas() const {
    if (!DynamicAtlasManager::IsSupported()) return nullptr;
    return DynamicAtlasManager::Instance().GetDynamicAtlas(dynamicAtlasName);
}

void UIDynamicImage::Awake() {
    Image::Awake();
    // A sprite set before waking is already the original and is kept.
    if (!originalSprite) originalSprite = sprite();
    RequestAtlasSprite();
}

// Here, not in OnDestroy: an image given its sprite while inactive is already a receiver of
// the atlas, and may be destroyed without ever waking.
void UIDynamicImage::EngineDestroyed() {
    Image::EngineDestroyed();
    // The atlas lists its receivers as plain pointers, so this one has to leave the list before it
    // is gone.
    ReleaseSprite();
    originalSprite = nullptr;
    DropOwnSprite();
}

void UIDynamicImage::DropOwnSprite() {
    if (ownSprite_) Zemble::Object::Destroy(ownSprite_);
    ownSprite_ = nullptr;
}

void UIDynamicImage::RequestAtlasSprite() {
    DynamicAtlas* atlas = UsableAtlas();
    if (!atlas) return;
    if (spritePackID == -1) {
        Zemble::Sprite* shown = sprite();
        if (currentPath.empty() || !shown) return;
        const Zemble::Rect rect = shown->packed() ? shown->textureRect() : shown->rect();
        if (rect == Zemble::Rect::zero) return;
        spritePackID = atlas->RequestSprite(currentPath, shown->texture(), rect, this);
        isReceiverRegistered = true;
    } else if (!isReceiverRegistered) {
        isReceiverRegistered = atlas->TryAddReceiver(spritePackID, this);
    }
}

void UIDynamicImage::ReleaseSprite() {
    DynamicAtlas* atlas = UsableAtlas();
    if (!atlas || !isReceiverRegistered) return;
    if (spritePackID != -1) {
        atlas->ReleaseSprite(spritePackID, this);
        spritePackID = -1;
    }
    isReceiverRegistered = false;
}

void UIDynamicImage::SetSprite(const std::string& path, Zemble::Sprite* value) {
    Zemble::Sprite* current = sprite();
    if (value && current && value->texture() == current->texture() && value->rect() == current->rect() && path == currentPath) return;
    // Released before the change, since RequestAtlasSprite asks for a new place just when the id
    // is -1. That call reads the shown sprite and the path, so it comes last.
    ReleaseSprite();
    Image::SetSprite(value);
    currentPath = path;
    originalSprite = value;
    // The atlas sprite is no longer shown.
    if (ownSprite_ && ownSprite_.get() != value) DropOwnSprite();
    RequestAtlasSprite();
}

void UIDynamicImage::OnSpritePackStateChanged(Zemble::Texture2D* texture, const Zemble::Rect& rect) {
    Zemble::Sprite* current = sprite();
    if (current && current->texture() == texture && current->rect() == rect) return;
    Zemble::Vector2 pivot(0.5f, 0.5f);
    float pixelsPerUnit = 100.0f;
    Zemble::Vector4 border;
    if (Zemble::Sprite* original = originalSprite.get()) {
        const Zemble::Rect& r = original->rect();
        // The original's pivot is in pixels and is turned into a fraction: (16, 8) in a 64 x 32
        // sprite becomes (0.25, 0.25). A sprite without size keeps the centre.
        if (r.width != 0 && r.height != 0) pivot = Zemble::Vector2(original->pivot().x / r.width, original->pivot().y / r.height);
        pixelsPerUnit = original->pixelsPerUnit();
        border = original->border();
    }
    Zemble::Sprite* made = Zemble::Sprite::Create(texture, rect, pivot, pixelsPerUnit, 1, Zemble::SpriteMeshType::FullRect, border);
    // Goes to the base class, as SetSprite here would release the request. The new sprite is shown
    // before the old one is destroyed.
    Image::SetSprite(made);
    DropOwnSprite();
    ownSprite_ = made;
    if (needNativeSize) SetNativeSize();
}

void UIDynamicImage::OnSpritePackLost() {
    // The request is gone with its place: nothing to release, and the image shows its own sprite.
    spritePackID = -1;
    isReceiverRegistered = false;
    // The original is put back just when the atlas sprite is showing; another sprite stays.
    if (ownSprite_ && sprite() == ownSprite_.get()) Image::SetSprite(originalSprite.get());
    DropOwnSprite();
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
