#include "platform/engine/assets/Sprite.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, const Vector4& border) {
    if (!texture) throw ArgumentNullException("texture");
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.x + rect.width > float(texture->width()) ||
        rect.y + rect.height > float(texture->height()))
        throw ArgumentException("Could not create sprite: the rectangle lies outside the texture");
    if (pixelsPerUnit <= 0) throw ArgumentException("Could not create sprite: pixelsPerUnit must be positive");
    auto* sprite = Object::Create<Sprite>();
    sprite->texture_ = texture;
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    sprite->SetName(texture->name());
    return sprite;
}

} // namespace Zemble
