#pragma once
// Sits on the game object of a UI image and owns the image's SpriteReference, so the sprite
// stays loaded while the image shows it.
#include <memory>

#include "framework/assets/SpriteReference.h"
#include "platform/engine/core/Behaviour.h"

namespace Takrel {

class SpriteReferenceHolder : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(SpriteReferenceHolder, Zemble::Behaviour)
public:
    void SetSpriteReference(std::shared_ptr<SpriteReference> reference) { _spriteRef = std::move(reference); }
    const std::shared_ptr<SpriteReference>& SpriteRef() const { return _spriteRef; }

private:
    std::shared_ptr<SpriteReference> _spriteRef;
};

} // namespace Takrel
