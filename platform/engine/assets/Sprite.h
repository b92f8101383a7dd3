#pragma once
// A rectangle of a texture with a pivot and nine-slice border, as UI images draw it.
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class Sprite : public Object {
public:
    static constexpr const char* kAssetType = "Sprite";
    std::string TypeName() const override { return kAssetType; }

    // pivot is normalised (0..1 of the rectangle); border is left, bottom, right, top in pixels.
    static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100.0f,
                          const Vector4& border = Vector4());

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    // In pixels from the rectangle's bottom-left corner, as the engine reports it.
    Vector2 pivot() const { return Vector2(pivot_.x * rect_.width, pivot_.y * rect_.height); }
    const Vector2& normalizedPivot() const { return pivot_; }
    const Vector4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    Vector4 border_;
    float pixelsPerUnit_ = 100.0f;
};

} // namespace Zemble
