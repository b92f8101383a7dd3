#pragma once
// Image: the graphic that shows a sprite, whole (simple), nine-sliced, tiled or filled (a bar
// or a pie). Mesh generation needs no canvas: without one, a sprite pixel is a unit.
#include "platform/engine/assets/Sprite.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/MaskableGraphic.h"

namespace Zemble::UI {

class Image : public MaskableGraphic, public ICanvasRaycastFilter, public ILayoutElement {
    ZEMBLE_COMPONENT(Image, MaskableGraphic)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins per method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2,
    // Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

    Sprite* sprite() const { return m_Sprite.get(); }
    void SetSprite(Sprite* sprite);
    Sprite* overrideSprite() const { return activeSprite(); }
    void SetOverrideSprite(Sprite* sprite);
    Sprite* activeSprite() const { return m_OverrideSprite ? m_OverrideSprite.get() : m_Sprite.get(); }

    Type type() const { return type_; }
    void SetType(Type value);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float value);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int value);
    bool useSpriteMesh() const { return useSpriteMesh_; }
    void SetUseSpriteMesh(bool value);
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);
    // Hits need at least this alpha at the point (0: every point of the rectangle).
    float alphaHitTestMinimumThreshold = 0.0f;

    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override;
    float minHeight() const override;
    float flexibleWidth() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    Texture* mainTexture() const override;
    void SetNativeSize() override;
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;

    // Serialised.
    Ref<Sprite> m_Sprite;
    Ref<Sprite> m_OverrideSprite;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool useSpriteMesh_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    // The drawn rectangle as x, y min and z, w max (aspect kept when asked).
    Vector4 GetDrawingDimensions(bool shouldPreserveAspect) const;
    void GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect);
    void GenerateSprite(VertexHelper& vh, bool preserveAspect);
    void GenerateSlicedSprite(VertexHelper& vh);
    void GenerateTiledSprite(VertexHelper& vh);
    void GenerateFilledSprite(VertexHelper& vh, bool preserveAspect);
};

} // namespace Zemble::UI
