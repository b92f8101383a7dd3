#pragma once
// A rectangle of a texture with a pivot and nine-slice border, as UI images draw it.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

enum class SpriteMeshType { FullRect = 0, Tight = 1 };

class Sprite : public Object {
public:
    static constexpr const char* kAssetType = "Sprite";
    std::string TypeName() const override { return kAssetType; }

    // pivot is normalised (0..1 of the rectangle); border is left, bottom, right, top in pixels.
    static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100.0f,
                          const Vector4& border = Vector4());
    // With extrusion and mesh type (both only recorded: the mesh is the full rectangle).
    static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, unsigned extrude,
                          SpriteMeshType meshType, const Vector4& border);

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    // In pixels from the rectangle's bottom-left corner, as the engine reports it.
    Vector2 pivot() const { return Vector2(pivot_.x * rect_.width, pivot_.y * rect_.height); }
    const Vector2& normalizedPivot() const { return pivot_; }
    const Vector4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    unsigned extrude() const { return extrude_; }
    SpriteMeshType meshType() const { return meshType_; }

    // Where the sprite's pixels sit in its texture (an atlas page when packed).
    const Rect& textureRect() const { return packed_ ? textureRect_ : rect_; }
    bool packed() const { return packed_; }
    // Engine use (atlas packers): the sprite now lives at `rect` of `atlas`.
    void SetPacked(Texture2D* atlas, const Rect& rect);
    // Texture coordinates of the rectangle (x, y min; z, w max) and of it less the border.
    Vector4 outerUV() const;
    Vector4 innerUV() const;
    // Transparent pixels trimmed from each side (left, bottom, right, top); none here.
    Vector4 padding() const { return Vector4(); }
    // The sprite's own mesh in units about the pivot: four corners, two triangles.
    std::vector<Vector2> vertices() const;
    std::vector<std::uint16_t> triangles() const { return {0, 1, 2, 2, 1, 3}; }
    std::vector<Vector2> uv() const;

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    Vector4 border_;
    float pixelsPerUnit_ = 100.0f;
    unsigned extrude_ = 0;
    SpriteMeshType meshType_ = SpriteMeshType::Tight;
    bool packed_ = false;
    Rect textureRect_;
};

} // namespace Zemble
