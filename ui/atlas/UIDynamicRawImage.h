#pragma once
// A raw image that takes its pixels from a dynamic atlas: it shows the texture it is given at
// once, asks the named atlas for it and switches to the atlas texture with the sprite's uv
// rectangle when the atlas reports the place.
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "ui/atlas/ISpritePackCallbackReceiver.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

class DynamicAtlas;

class UIDynamicRawImage : public Zemble::UI::RawImage, public ISpritePackCallbackReceiver {
    ZEMBLE_COMPONENT(UIDynamicRawImage, Zemble::UI::RawImage)
public:
    void SetTexture(const std::string& path, Zemble::Texture* texture);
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

    // Serialised.
    std::string dynamicAtlasName;

protected:
    void Awake() override;
    void EngineDestroyed() override;

private:
    DynamicAtlas* UsableAtlas() const;

    std::string currentPath;
    int spritePackID = -1;
    bool isReceiverRegistered = false;
    // What the image was given and requested, shown again when the atlas loses its place.
    Zemble::Ref<Zemble::Texture> requestedTexture_;
    Zemble::Rect requestedUV_;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
