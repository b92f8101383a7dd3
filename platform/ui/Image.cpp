/*
 * Builds the mesh of a sprite drawn in a rectangle and answers the layout and hit-test questions
 * that depend on the sprite. Setters store a changed value and mark the graphic dirty;
 * OnPopulateMesh later picks one generator by type. The generators take positions from the
 * pixel-adjusted rectangle and texture coordinates from the sprite, and clear the helper before
 * adding vertices. pixelsPerUnit is the shared conversion from sprite pixels to canvas units, used
 * for borders, tiles and layout sizes alike.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(Image, ZEMBLE_FIELD(m_Sprite), ZEMBLE_FIELD(m_OverrideSprite), ZEMBLE_FIELD_NAMED("m_Type", type_),
                          ZEMBLE_FIELD_NAMED("m_PreserveAspect", preserveAspect_), ZEMBLE_FIELD_NAMED("m_FillCenter", fillCenter_),
                          ZEMBLE_FIELD_NAMED("m_FillMethod", fillMethod_), ZEMBLE_FIELD_NAMED("m_FillAmount", fillAmount_),
                          ZEMBLE_FIELD_NAMED("m_FillClockwise", fillClockwise_), ZEMBLE_FIELD_NAMED("m_FillOrigin", fillOrigin_),
                          ZEMBLE_FIELD_NAMED("m_UseSpriteMesh", useSpriteMesh_),
                          ZEMBLE_FIELD_NAMED("m_PixelsPerUnitMultiplier", pixelsPerUnitMultiplier_))

namespace {

// Four corners a, b, c, d (bottom-left, top-left, top-right, bottom-right) and triangles a-b-c, c-d-a.
void AddQuad(VertexHelper& vh, const Vector3 (&pos)[4], const Color32& color, const Vector3 (&uv)[4]) {
    // Triangle indices count from the vertices already present, so many quads can be appended to
    // one mesh.
    int start = vh.currentVertCount();
    for (int i = 0; i < 4; ++i) vh.AddVert(pos[i], color, Vector4(uv[i].x, uv[i].y, 0, 0));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void AddQuad(VertexHelper& vh, const Vector2& posMin, const Vector2& posMax, const Color32& color, const Vector2& uvMin,
             const Vector2& uvMax) {
    int start = vh.currentVertCount();
    vh.AddVert(Vector3(posMin.x, posMin.y, 0), color, Vector4(uvMin.x, uvMin.y, 0, 0));
    vh.AddVert(Vector3(posMin.x, posMax.y, 0), color, Vector4(uvMin.x, uvMax.y, 0, 0));
    vh.AddVert(Vector3(posMax.x, posMax.y, 0), color, Vector4(uvMax.x, uvMax.y, 0, 0));
    vh.AddVert(Vector3(posMax.x, posMin.y, 0), color, Vector4(uvMax.x, uvMin.y, 0, 0));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Borders that together exceed the rectangle shrink in proportion.
Vector4 AdjustedBorders(Vector4 border, const Rect& rect) {
    Vector2 size = rect.size();
    for (int axis = 0; axis < 2; ++axis) {
        // Components 0 and 2 are the left and right borders, 1 and 3 the bottom and top, so axis
        // and axis + 2 are opposite sides.
        float sum = border[axis] + border[axis + 2];
        if (size[axis] < sum && sum != 0) {
            // Borders of 30 and 10 in a width of 20 get ratio 0.5 and become 15 and 5, leaving a
            // middle of zero width instead of overlapping.
            float ratio = size[axis] / sum;
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
    }
    return border;
}

// Cuts the quad (corners in order bottom-left, top-left, top-right, bottom-right) to the part
// a sweep from `corner` covers: cos and sin of the swept angle, clockwise unless invert.
void RadialCut(Vector3 (&xy)[4], float cos, float sin, bool invert, int corner) {
    // i0 is the pivot of the sweep and i2 the corner opposite. The angle is measured from the
    // horizontal edge at the pivot: without invert the part beside that edge is kept, with invert
    // the part beside the vertical one.
    int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    // At odd corners i1 is the horizontal neighbour of the pivot and i3 the vertical one; at even
    // corners it is the other way round, hence the mirrored branches.
    if ((corner & 1) == 1) {
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        if (!invert) xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        else xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
    } else {
        // Dividing by the larger of the two moves the end of the ray onto the border of the quad:
        // at 30 degrees 0.866 and 0.5 become 1 and 0.577, so the ray leaves through the far
        // vertical side at 57.7% of the height.
        if (cos > sin) {
            sin /= cos;
            cos = 1;
            // The far corner moves along to the ray's end, folding the quad into a triangle. Only
            // y changes here and the last step reads only x, so the earlier move does not disturb
            // it.
            if (!invert) {
                xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        // Moves the remaining neighbour onto the ray. On corner 0 at 22.5 degrees without invert,
        // i1 and i2 both end at the right side, 41.4% up, which leaves a thin triangle along the
        // bottom.
        if (invert) xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        else xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
    }
}

// False when nothing of the quad is left.
bool RadialCut(Vector3 (&xy)[4], Vector3 (&uv)[4], float fill, bool invert, int corner) {
    if (fill < 0.001f) return false;
    // Going clockwise, the sweep starts at the vertical edge on even corners and at the horizontal
    // edge on odd ones, so the kept side has to swap.
    if ((corner & 1) == 1) invert = !invert;
    if (!invert && fill > 0.999f) return true;
    float angle = Mathf::Clamp01(fill);
    // An inverted cut keeps what lies beyond the angle: a fill of 0.25 needs the ray at 67.5
    // degrees to keep 22.5.
    if (invert) angle = 1.0f - angle;
    angle *= 90.0f * Mathf::Deg2Rad;
    float c = std::cos(angle), s = std::sin(angle);
    RadialCut(xy, c, s, invert, corner);
    // The same cut on the texture coordinates keeps the picture in place, so it is uncovered
    // rather than squeezed.
    RadialCut(uv, c, s, invert, corner);
    return true;
}

} // namespace

void Image::SetSprite(Sprite* sprite) {
    if (m_Sprite.get() == sprite) return;
    m_Sprite = sprite;
    // The sprite decides the texture and the preferred sizes as well as the mesh, so marking the
    // vertices alone would not do.
    SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* sprite) {
    if (m_OverrideSprite.get() == sprite) return;
    m_OverrideSprite = sprite;
    SetAllDirty();
}

void Image::SetType(Type value) {
    if (type_ == value) return;
    type_ = value;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (preserveAspect_ == value) return;
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (fillCenter_ == value) return;
    fillCenter_ = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod value) {
    if (fillMethod_ == value) return;
    fillMethod_ = value;
    // An origin is a side for the straight fills and a corner or side for the radial ones, so the
    // old number would mean something else under the new method.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float value) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and causes no
    // rebuild.
    value = Mathf::Clamp01(value);
    if (fillAmount_ == value) return;
    fillAmount_ = value;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (fillClockwise_ == value) return;
    fillClockwise_ = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int value) {
    if (fillOrigin_ == value) return;
    fillOrigin_ = value;
    SetVerticesDirty();
}

void Image::SetUseSpriteMesh(bool value) {
    if (useSpriteMesh_ == value) return;
    useSpriteMesh_ = value;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The sizes below are divided by a product that contains this factor, so zero and negative
    // values are kept out.
    value = std::max(0.01f, value);
    if (pixelsPerUnitMultiplier_ == value) return;
    pixelsPerUnitMultiplier_ = value;
    SetVerticesDirty();
}

bool Image::hasBorder() const {
    Sprite* s = activeSprite();
    return s && s->border().sqrMagnitude() > 0.0f;
}

// Sprite pixels per canvas unit. A sprite at 100, a canvas reference of 100 and a multiplier of 2
// give 2, so a border of 20 pixels is drawn 10 units wide; a missing sprite or canvas counts as
// 100.
float Image::pixelsPerUnit() const {
    float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / reference * pixelsPerUnitMultiplier_;
}

Texture* Image::mainTexture() const {
    // The sprite's texture comes first, then the one of the material, and the base class's answer
    // last.
    if (Sprite* s = activeSprite(); s && s->texture()) return s->texture();
    if (Material* m = material(); m && m->GetTexture("_MainTex")) return m->GetTexture("_MainTex");
    return Graphic::mainTexture();
}

float Image::minWidth() const {
    Sprite* s = activeSprite();
    // Only bordered drawing has a size below which it would distort: the two borders must fit side
    // by side. The other types can shrink to nothing.
    if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0.0f;
    return (s->border().x + s->border().z) / pixelsPerUnit();
}

float Image::minHeight() const {
    Sprite* s = activeSprite();
    if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0.0f;
    return (s->border().y + s->border().w) / pixelsPerUnit();
}

float Image::preferredWidth() const {
    Sprite* s = activeSprite();
    if (!s) return 0.0f;
    // The middle stretches or repeats to fit, so such an image asks for no more than its borders.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return minWidth();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    Sprite* s = activeSprite();
    if (!s) return 0.0f;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return minHeight();
    return s->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // With both anchors at one point the size delta is the size itself; with anchors apart it
    // would be added to the distance between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
    SetAllDirty();
}

// Returns the drawn area as minimum x and y, then maximum x and y, after fitting the aspect ratio
// and leaving out the sprite's padding.
Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect) const {
    Sprite* s = activeSprite();
    Vector4 padding = s ? s->padding() : Vector4();
    Vector2 size = s ? s->rect().size() : Vector2::zero;
    Rect r = GetPixelAdjustedRect();
    int spriteW = static_cast<int>(std::round(size.x)), spriteH = static_cast<int>(std::round(size.y));
    if (shouldPreserveAspect && size.sqrMagnitude() > 0.0f) {
        Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f, 0.5f);
        float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
        // The longer side of the sprite fills the rectangle and the other shrinks. A ratio of 2 in
        // a 100 by 100 rectangle gives height 50, and a pivot of 0.5 moves the bottom up by 25, so
        // the pivot point stays where it was.
        if (spriteRatio > rectRatio) {
            float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    // Padding becomes a fraction of the sprite: 10 on the left and 20 on the right of a 100 wide
    // sprite give 0.1 and 0.8, so a rectangle 200 wide from 0 is drawn from 20 to 160. A sprite
    // without extent uses the whole rectangle.
    Vector4 v(spriteW > 0 ? padding.x / spriteW : 0, spriteH > 0 ? padding.y / spriteH : 0,
              spriteW > 0 ? (spriteW - padding.z) / spriteW : 1, spriteH > 0 ? (spriteH - padding.w) / spriteH : 1);
    return Vector4(r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // Without a sprite there are no borders or texture coordinates to work from; the generators
    // below rely on having one.
    if (!activeSprite()) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
    case Type::Simple:
        if (!useSpriteMesh_) GenerateSimpleSprite(vh, preserveAspect_);
        else GenerateSprite(vh, preserveAspect_);
        break;
    case Type::Sliced: GenerateSlicedSprite(vh); break;
    case Type::Tiled: GenerateTiledSprite(vh); break;
    case Type::Filled: GenerateFilledSprite(vh, preserveAspect_); break;
    }
}

void Image::GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect) {
    Vector4 v = GetDrawingDimensions(preserveAspect);
    Vector4 uv = activeSprite()->outerUV();
    Color32 c = Color32(color());
    vh.Clear();
    AddQuad(vh, Vector2(v.x, v.y), Vector2(v.z, v.w), c, Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void Image::GenerateSprite(VertexHelper& vh, bool preserveAspect) {
    Sprite* s = activeSprite();
    Vector2 size = s->rect().size() / s->pixelsPerUnit();
    // The sprite's mesh runs from -pivot to size - pivot in units; it is stretched over the rectangle.
    Vector2 pivotUnits = Vector2(s->normalizedPivot().x * size.x, s->normalizedPivot().y * size.y);
    Rect r = GetPixelAdjustedRect();
    if (preserveAspect && size.sqrMagnitude() > 0.0f) {
        Vector4 d = GetDrawingDimensions(true);
        r = Rect::MinMaxRect(d.x, d.y, d.z, d.w);
    }
    Color32 c = Color32(color());
    vh.Clear();
    auto verts = s->vertices();
    auto uvs = s->uv();
    for (std::size_t i = 0; i < verts.size(); ++i) {
        // Maps the mesh to 0..1 across the sprite: with a width of 2 units and the pivot in the
        // middle, -1 becomes 0 and 1 becomes 1. A side of zero length maps to 0 instead of
        // dividing by it.
        float nx = size.x != 0 ? (verts[i].x + pivotUnits.x) / size.x : 0;
        float ny = size.y != 0 ? (verts[i].y + pivotUnits.y) / size.y : 0;
        vh.AddVert(Vector3(r.x + nx * r.width, r.y + ny * r.height, 0), c, Vector4(uvs[i].x, uvs[i].y, 0, 0));
    }
    auto tris = s->triangles();
    // The sprite's indices are used unshifted, which is right only because the helper was cleared
    // and its vertices were added in the same order.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) vh.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
}

void Image::GenerateSlicedSprite(VertexHelper& vh) {
    // With no borders the nine cells would come down to the middle one, so a single stretched quad
    // does.
    if (!hasBorder()) {
        GenerateSimpleSprite(vh, false);
        return;
    }
    Sprite* s = activeSprite();
    Vector4 outer = s->outerUV(), inner = s->innerUV(), padding = s->padding();
    float ppu = pixelsPerUnit();
    Vector4 border = s->border() / ppu;
    Rect r = GetPixelAdjustedRect();
    Vector4 adjusted = AdjustedBorders(border, r);
    padding = padding / ppu;
    // Four cut lines for each axis, relative to the rectangle: a width of 100 with borders of 10
    // and no padding gives 0, 10, 90 and 100. The x and y of an entry are used independently.
    Vector2 pos[4] = {{padding.x, padding.y}, {adjusted.x, adjusted.y}, {r.width - adjusted.z, r.height - adjusted.w},
                      {r.width - padding.z, r.height - padding.w}};
    for (Vector2& p : pos) p += r.position();
    Vector2 uv[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
    Color32 c = Color32(color());
    vh.Clear();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Cell 1, 1 is the middle; leaving it out draws a frame.
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Positions and texture coordinates use the same cell indices, so corners map to
            // corners at their own size while edges and middle stretch.
            AddQuad(vh, Vector2(pos[x].x, pos[y].y), Vector2(pos[x + 1].x, pos[y + 1].y), c, Vector2(uv[x].x, uv[y].y),
                    Vector2(uv[x + 1].x, uv[y + 1].y));
        }
}

void Image::GenerateTiledSprite(VertexHelper& vh) {
    Sprite* s = activeSprite();
    Vector4 outer = s->outerUV(), inner = s->innerUV(), border = s->border();
    Vector2 spriteSize = s->rect().size();
    float ppu = pixelsPerUnit();
    Rect r = GetPixelAdjustedRect();
    // Only the part between the borders repeats, so a tile is the sprite less its borders, in
    // canvas units. The borders used here are still the unadjusted ones.
    float tileW = (spriteSize.x - border.x - border.z) / ppu;
    float tileH = (spriteSize.y - border.y - border.w) / ppu;
    border = AdjustedBorders(border / ppu, r);
    Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
    float xMin = border.x, xMax = r.width - border.z, yMin = border.y, yMax = r.height - border.w;
    Color32 c = Color32(color());
    vh.Clear();
    // Borders that take up the whole sprite leave nothing to repeat, so one tile spans the inner
    // area.
    if (tileW <= 0) tileW = xMax - xMin;
    if (tileH <= 0) tileH = yMax - yMin;
    Texture2D* tex = s->texture();
    // Wrapping repeats the entire texture, so a packed sprite, which shares its texture with
    // others, has to be tiled with separate quads.
    bool repeatable = !hasBorder() && !s->packed() && tex && tex->wrapMode() == TextureWrapMode::Repeat;
    if (repeatable) {
        // The texture repeats by itself: one quad with the coordinates scaled.
        if (!fillCenter_) return;
        Vector2 scale((xMax - xMin) / tileW, (yMax - yMin) / tileH);
        // Coordinates run past the sprite's end and the sampler wraps them: an area of 250 with
        // tiles of 100 gives 2.5 repeats.
        AddQuad(vh, r.position() + Vector2(xMin, yMin), r.position() + Vector2(xMax, yMax), c, uvMin,
                uvMin + (uvMax - uvMin) * scale);
        return;
    }
    // Rounded up so that a cut tile fills the rest: 250 over 100 makes 3 tiles. The 64-bit counts
    // leave room for the products below when tiles are tiny.
    long long nW = tileW > 0 ? static_cast<long long>(std::ceil((xMax - xMin) / tileW)) : 0;
    long long nH = tileH > 0 ? static_cast<long long>(std::ceil((yMax - yMin) / tileH)) : 0;
    // Too many tiles for one mesh: bigger tiles, the same look from afar.
    long long quads = hasBorder() ? (nW + 2) * (nH + 2) : nW * nH;
    if (quads * 4 > VertexHelper::kMaxVertices) {
        // Enlarging both sides by a factor divides the tile count by about its square, hence the
        // root: four times the limit gives 2.01, the 0.01 making up for rounding.
        double factor = std::sqrt(static_cast<double>(quads * 4) / VertexHelper::kMaxVertices) + 0.01;
        tileW = static_cast<float>(tileW * factor);
        tileH = static_cast<float>(tileH * factor);
        nW = static_cast<long long>(std::ceil((xMax - xMin) / tileW));
        nH = static_cast<long long>(std::ceil((yMax - yMin) / tileH));
    }
    Vector2 origin = r.position();
    // Calls emit with the start, end and visible share of each tile: from 0 to 250 by 100 these
    // are 0 to 100 and 100 to 200 in full, then 200 to 250 with share 0.5.
    auto tileRun = [&](float from, float to, float tile, long long count, auto&& emit) {
        for (long long i = 0; i < count; ++i) {
            float a = from + i * tile, b = a + tile, part = 1.0f;
            if (b > to) {
                part = (to - a) / (b - a);
                b = to;
            }
            emit(a, b, part);
        }
    };
    if (fillCenter_) {
        tileRun(yMin, yMax, tileH, nH, [&](float y1, float y2, float py) {
            tileRun(xMin, xMax, tileW, nW, [&](float x1, float x2, float px) {
                // The texture coordinates end at the same share as the tile, so the last one is
                // cut off and not squeezed.
                Vector2 uvTop(uvMin.x + (uvMax.x - uvMin.x) * px, uvMin.y + (uvMax.y - uvMin.y) * py);
                AddQuad(vh, origin + Vector2(x1, y1), origin + Vector2(x2, y2), c, uvMin, uvTop);
            });
        });
    }
    if (!hasBorder()) return;
    // Edges tile along their length; corners once.
    tileRun(yMin, yMax, tileH, nH, [&](float y1, float y2, float py) {
        float uvY = uvMin.y + (uvMax.y - uvMin.y) * py;
        AddQuad(vh, origin + Vector2(0, y1), origin + Vector2(xMin, y2), c, Vector2(outer.x, uvMin.y), Vector2(uvMin.x, uvY));
        AddQuad(vh, origin + Vector2(xMax, y1), origin + Vector2(r.width, y2), c, Vector2(uvMax.x, uvMin.y), Vector2(outer.z, uvY));
    });
    // Bottom and top edges take the border strips of the sprite, between outer and inner
    // coordinates, and follow the same tile runs as the middle, so their seams line up.
    tileRun(xMin, xMax, tileW, nW, [&](float x1, float x2, float px) {
        float uvX = uvMin.x + (uvMax.x - uvMin.x) * px;
        AddQuad(vh, origin + Vector2(x1, 0), origin + Vector2(x2, yMin), c, Vector2(uvMin.x, outer.y), Vector2(uvX, uvMin.y));
        AddQuad(vh, origin + Vector2(x1, yMax), origin + Vector2(x2, r.height), c, Vector2(uvMin.x, uvMax.y), Vector2(uvX, outer.w));
    });
    AddQuad(vh, origin, origin + Vector2(xMin, yMin), c, Vector2(outer.x, outer.y), Vector2(uvMin.x, uvMin.y));
    AddQuad(vh, origin + Vector2(xMax, 0), origin + Vector2(r.width, yMin), c, Vector2(uvMax.x, outer.y), Vector2(outer.z, uvMin.y));
    AddQuad(vh, origin + Vector2(0, yMax), origin + Vector2(xMin, r.height), c, Vector2(outer.x, uvMax.y), Vector2(uvMin.x, outer.w));
    AddQuad(vh, origin + Vector2(xMax, yMax), origin + Vector2(r.width, r.height), c, Vector2(uvMax.x, uvMax.y),
            Vector2(outer.z, outer.w));
}

void Image::GenerateFilledSprite(VertexHelper& vh, bool preserveAspect) {
    vh.Clear();
    // The helper is already cleared, so an almost empty image draws nothing and keeps no old mesh.
    if (fillAmount_ < 0.001f) return;
    Vector4 v = GetDrawingDimensions(preserveAspect);
    Vector4 outer = activeSprite()->outerUV();
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
    Color32 c = Color32(color());
    // A straight fill shortens the rectangle and the texture range by the same share. From 0 to
    // 200 at 0.25, origin 1 keeps 150 to 200 and any other origin 0 to 50.
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        if (fillMethod_ == FillMethod::Horizontal) {
            float fill = (tx1 - tx0) * fillAmount_;
            if (fillOrigin_ == 1) {
                v.x = v.z - (v.z - v.x) * fillAmount_;
                tx0 = tx1 - fill;
            } else {
                v.z = v.x + (v.z - v.x) * fillAmount_;
                tx1 = tx0 + fill;
            }
        } else {
            float fill = (ty1 - ty0) * fillAmount_;
            if (fillOrigin_ == 1) {
                v.y = v.w - (v.w - v.y) * fillAmount_;
                ty0 = ty1 - fill;
            } else {
                v.w = v.y + (v.w - v.y) * fillAmount_;
                ty1 = ty0 + fill;
            }
        }
    }
    Vector3 xy[4] = {{v.x, v.y, 0}, {v.x, v.w, 0}, {v.z, v.w, 0}, {v.z, v.y, 0}};
    Vector3 uv[4] = {{tx0, ty0, 0}, {tx0, ty1, 0}, {tx1, ty1, 0}, {tx1, ty0, 0}};
    // Sets all four corners anew from the full area, given as fractions of it. RadialCut changes
    // the corners in place, so each piece must start from here and not from the previous cut.
    auto lerpQuad = [&](float fx0, float fx1, float fy0, float fy1) {
        xy[0].x = xy[1].x = Mathf::Lerp(v.x, v.z, fx0);
        xy[2].x = xy[3].x = Mathf::Lerp(v.x, v.z, fx1);
        xy[0].y = xy[3].y = Mathf::Lerp(v.y, v.w, fy0);
        xy[1].y = xy[2].y = Mathf::Lerp(v.y, v.w, fy1);
        uv[0].x = uv[1].x = Mathf::Lerp(tx0, tx1, fx0);
        uv[2].x = uv[3].x = Mathf::Lerp(tx0, tx1, fx1);
        uv[0].y = uv[3].y = Mathf::Lerp(ty0, ty1, fy0);
        uv[1].y = uv[2].y = Mathf::Lerp(ty0, ty1, fy1);
    };
    // A full image needs no cutting and falls through to the single quad at the end, as do the
    // straight fills.
    if (fillAmount_ < 1.0f && fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) {
        if (fillMethod_ == FillMethod::Radial90) {
            if (RadialCut(xy, uv, fillAmount_, fillClockwise_, fillOrigin_)) AddQuad(vh, xy, c, uv);
            return;
        }
        if (fillMethod_ == FillMethod::Radial180) {
            // Two halves, each swept by a quarter turn around the middle of the origin's side.
            // Clockwise from origin 0 at 0.75, the left half gets 1.5, clamped to full, and the
            // right half 0.5.
            for (int side = 0; side < 2; ++side) {
                // For origins 2 and 3 the sweep meets the halves in the opposite order, so the two
                // change places.
                int even = fillOrigin_ > 1 ? 1 : 0;
                if (fillOrigin_ == 0 || fillOrigin_ == 2) lerpQuad(side == even ? 0.0f : 0.5f, side == even ? 0.5f : 1.0f, 0, 1);
                else lerpQuad(0, 1, side == even ? 0.5f : 0.0f, side == even ? 1.0f : 0.5f);
                float val = fillClockwise_ ? fillAmount_ * 2 - side : fillAmount_ * 2 - (1 - side);
                // Picks the corner of this half that lies at the middle of the origin's side: for
                // origin 0 that is corner 3 of the left half and corner 0 of the right, the same
                // point.
                if (RadialCut(xy, uv, Mathf::Clamp01(val), fillClockwise_, (side + fillOrigin_ + 3) % 4)) AddQuad(vh, xy, c, uv);
            }
            return;
        }
        for (int corner = 0; corner < 4; ++corner) {
            float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
            float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f, fy1 = (corner == 0 || corner == 3) ? 0.5f : 1.0f;
            lerpQuad(fx0, fx1, fy0, fy1);
            // The place of this quarter in the sweep. Clockwise from origin 0 at 0.6, the values
            // 2.4, 1.4, 0.4 and -0.6 clamp to two full quarters, one at 40% and one left out;
            // counterclockwise the places are counted from the other end.
            int slot = (corner + fillOrigin_) % 4;
            float val = fillClockwise_ ? fillAmount_ * 4 - slot : fillAmount_ * 4 - (3 - slot);
            // The corner opposite a quarter's outer corner is the centre of the image, around
            // which all four turn.
            if (RadialCut(xy, uv, Mathf::Clamp01(val), fillClockwise_, (corner + 2) % 4)) AddQuad(vh, xy, c, uv);
        }
        return;
    }
    AddQuad(vh, xy, c, uv);
}

bool Image::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) {
    // At zero or below each pixel would pass, so the texture is not read at all; above 1 none
    // could, since alpha ends at 1.
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    Sprite* s = activeSprite();
    if (!s || !s->texture()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local)) return false;
    Rect r = GetPixelAdjustedRect();
    // The point as a fraction of the rectangle, which is then carried over to the sprite's area in
    // its texture.
    float nx = r.width != 0 ? (local.x - r.x) / r.width : 0, ny = r.height != 0 ? (local.y - r.y) / r.height : 0;
    const Rect& tr = s->textureRect();
    int px = static_cast<int>(std::floor(tr.x + Mathf::Clamp01(nx) * tr.width));
    int py = static_cast<int>(std::floor(tr.y + Mathf::Clamp01(ny) * tr.height));
    // A point on the far edge gives the index just past the end: with an area from 0 to 64 it is
    // 64, which is brought back to 63 in a texture of that width.
    px = std::clamp(px, 0, s->texture()->width() - 1);
    py = std::clamp(py, 0, s->texture()->height() - 1);
    return s->texture()->GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

} // namespace Zemble::UI
