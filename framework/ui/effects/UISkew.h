/*
 * Keeps the four corner offsets of the skew and the choice of area they apply to. The setters
 * store a changed offset and ask for a vertex rebuild, in which Modify reads offsets and mode
 * together.
 */
#pragma once
// Moves the four corners of the graphic's area by four offsets and every vertex by their
// bilinear blend (skew, taper, trapezoid).
#include <cstdint>

#include "framework/ui/effects/UIMeshEffect.h"

namespace Takrel {

class UISkew : public UIMeshEffect {
    ZEMBLE_COMPONENT(UISkew, UIMeshEffect)
public:
    // FullRect takes the transform's rectangle, whatever the vertices fill of it; TextArea takes
    // the bounds of the vertices themselves.
    enum class SkewMode : std::int32_t { FullRect = 0, TextArea = 1 };

    Zemble::Vector2 LowerLeftOffset() const { return lowerLeftOffset; }
    void SetLowerLeftOffset(const Zemble::Vector2& value) { SetVertexParameter(lowerLeftOffset, value); }
    Zemble::Vector2 LowerRightOffset() const { return lowerRightOffset; }
    void SetLowerRightOffset(const Zemble::Vector2& value) { SetVertexParameter(lowerRightOffset, value); }
    Zemble::Vector2 UpperLeftOffset() const { return upperLeftOffset; }
    void SetUpperLeftOffset(const Zemble::Vector2& value) { SetVertexParameter(upperLeftOffset, value); }
    Zemble::Vector2 UpperRightOffset() const { return upperRightOffset; }
    void SetUpperRightOffset(const Zemble::Vector2& value) { SetVertexParameter(upperRightOffset, value); }

    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;

    // A plain field: assigning it asks for no rebuild, so a new mode takes effect at the next one.
    SkewMode skewMode = SkewMode::FullRect;
    // The offsets are distances in the graphic's local space, not fractions of the area.
    Zemble::Vector2 lowerLeftOffset{0.0f, 0.0f};
    Zemble::Vector2 lowerRightOffset{0.0f, 0.0f};
    Zemble::Vector2 upperLeftOffset{0.0f, 0.0f};
    Zemble::Vector2 upperRightOffset{0.0f, 0.0f};

protected:
    using UIMeshEffect::Modify;
};

} // namespace Takrel
