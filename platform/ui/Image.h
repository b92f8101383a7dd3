#pragma once
// Image: the UI graphic that shows a sprite. Only what the host needs of it so far: the sprite
// it shows (serialised as "m_Sprite").
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/assets/Sprite.h"

namespace Zemble {

class Image : public Behaviour {
    ZEMBLE_COMPONENT(Image, Behaviour)
public:
    Sprite* sprite() const { return m_Sprite.get(); }
    void SetSprite(Sprite* sprite) { m_Sprite = sprite; }

    Ref<Sprite> m_Sprite;
};

} // namespace Zemble
