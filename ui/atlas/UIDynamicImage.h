#pragma once
// A sprite image that takes its pixels from a dynamic atlas: it shows the sprite it is given at
// once, asks the named atlas for the same region and switches to an atlas sprite when the atlas
// reports the place. Without a usable atlas it is a plain image.
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/ui/Image.h"
#include "ui/atlas/ISpritePackCallbackReceiver.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

class DynamicAtlas;

class UIDynamicImage : public Zemble::UI::Image, public ISpritePackCallbackReceiver {
    ZEMBLE_COMPONENT(UIDynamicImage, Zemble::UI::Image)
public:
    void SetSprite(const std::string& path, Zemble::Sprite* sprite);
    void OnSpritePackStateChanged(Zemble::Texture2D* texture, const Zemble::Rect& rect) override;
    void OnSpritePackLost() override;
    void RequestAtlasSprite();
    void ReleaseSprite();

    const std::string& DynamicAtlasName() const { return dynamicAtlasName; }
    void SetDynamicAtlasName(const std::string& value) { dynamicAtlasName = value; }
    const std::string& CurrentPath() const { return currentPath; }
    void SetCurrentPath(const std::string& value) { currentPath = value; }
    int spritePackId() const { return spritePackID; }
    bool receiverRegistered() const { return isReceiverRegistered; }
    Zemble::Sprite* originalSpriteValue() const { return originalSprite.get(); }

    // Serialised.
    std::string dynamicAtlasName;
    bool needNativeSize = false;

protected:
    void Awake() override;
    void EngineDestroyed() override;

private:
    DynamicAtlas* UsableAtlas() const;
    void DropOwnSprite();

    std::string currentPath;
    Zemble::Ref<Zemble::Sprite> originalSprite;
    int spritePackID = -1;
    bool isReceiverRegistered = false;
    // The atlas sprite this image made last: destroyed when a newer one replaces it and on
    // destroy (never the caller's sprite).
    Zemble::Ref<Zemble::Sprite> ownSprite_;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
