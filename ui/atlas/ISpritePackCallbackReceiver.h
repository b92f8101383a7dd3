#pragma once
// Who waits for a sprite's place in a dynamic atlas: told the atlas texture and the sprite's
// rectangle in it, in pixels.
#include "platform/engine/math/Rect.h"

namespace Zemble {
class Texture2D;
}

namespace Vesk::Rendering::SRP::DynamicAtlas {

class ISpritePackCallbackReceiver {
public:
    virtual ~ISpritePackCallbackReceiver() = default;
    virtual void OnSpritePackStateChanged(Zemble::Texture2D* texture, const Zemble::Rect& rect) = 0;
    // The sprite's place in the atlas is gone (the request was dropped): show your own again.
    virtual void OnSpritePackLost() {}
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
