/*
 * Makes sprites from a checked rectangle of a texture and derives their quad and texture
 * coordinates. Vertices come from rect_, the pivot and pixelsPerUnit_; UVs come from the current
 * texture and textureRect(), so packing into an atlas moves the UVs but keeps the quad's size.
 */
#include "platform/engine/assets/Sprite.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, const Vector4& border) {
    if (!texture) throw ArgumentNullException("texture");
    // A rectangle may touch the edge: x 32 with width 32 fits a texture 64 wide. Checks run before
    // Object::Create, so a refused call makes no object.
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

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, unsigned extrude,
                       SpriteMeshType meshType, const Vector4& border) {
    Sprite* sprite = Create(texture, rect, pivot, pixelsPerUnit, border);
    sprite->extrude_ = extrude;
    sprite->meshType_ = meshType;
    return sprite;
}

void Sprite::SetPacked(Texture2D* atlas, const Rect& rect) {
    if (!atlas) return;
    texture_ = atlas;
    textureRect_ = rect;
    packed_ = true;
}

Vector4 Sprite::outerUV() const {
    Texture2D* t = texture_.get();
    // Covers a missing texture and avoids dividing by zero; the result is the full 0 to 1 range.
    if (!t || t->width() == 0 || t->height() == 0) return Vector4(0, 0, 1, 1);
    const Rect& r = textureRect();
    float w = float(t->width()), h = float(t->height());
    return Vector4(r.xMin() / w, r.yMin() / h, r.xMax() / w, r.yMax() / h);
}

// Moves each edge of outerUV inwards by its border in pixels: x left, y bottom, z right, w top. A
// right edge at 64 with border 8 on a texture 128 wide gives 56 / 128 = 0.4375.
Vector4 Sprite::innerUV() const {
    Texture2D* t = texture_.get();
    if (!t || t->width() == 0 || t->height() == 0) return Vector4(0, 0, 1, 1);
    const Rect& r = textureRect();
    float w = float(t->width()), h = float(t->height());
    return Vector4((r.xMin() + border_.x) / w, (r.yMin() + border_.y) / h, (r.xMax() - border_.z) / w, (r.yMax() - border_.w) / h);
}

// The pivot is a fraction of the rectangle and becomes the origin. 100 by 50 pixels at 100 per
// unit with pivot (0.5, 0.5) spans -0.5 to 0.5 across and -0.25 to 0.25 up.
std::vector<Vector2> Sprite::vertices() const {
    float l = -pivot_.x * rect_.width / pixelsPerUnit_, b = -pivot_.y * rect_.height / pixelsPerUnit_;
    float r = l + rect_.width / pixelsPerUnit_, t = b + rect_.height / pixelsPerUnit_;
    return {{l, t}, {r, t}, {l, b}, {r, b}};
}

std::vector<Vector2> Sprite::uv() const {
    Vector4 o = outerUV();
    // Same corner order as vertices(): top left, top right, bottom left, bottom right. The two
    // must change together.
    return {{o.x, o.w}, {o.z, o.w}, {o.x, o.y}, {o.z, o.y}};
}

} // namespace Zemble
