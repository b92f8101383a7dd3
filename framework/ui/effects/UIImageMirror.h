#pragma once
// Lets a symmetric picture be stored as a half or a quarter: squeezes a simple image into one
// half (or quarter) of its rectangle and fills the rest with mirrored copies. Layouts see twice
// the image's preferred size along each mirrored axis.
#include <cstdint>

#include "framework/ui/effects/UIMeshEffect.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/Image.h"

namespace Takrel {

class UIImageMirror : public UIMeshEffect, public Zemble::UI::ILayoutElement {
    ZEMBLE_COMPONENT(UIImageMirror, UIMeshEffect)
public:
    enum class MirrorModeType : std::int32_t { Horizontal = 0, Vertical = 1, Quad = 2 };

    MirrorModeType MirrorMode() const { return mirrorMode; }
    void SetMirrorMode(MirrorModeType value) { SetVertexParameter(mirrorMode, value); }
    // The image on the object (looked up once, then kept), or null.
    Zemble::UI::Image* GetImage();

    // Without an image the list is left as it is; only simple images are mirrored.
    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;
    void ModifySimple(std::vector<Zemble::UIVertex>& list);
    static void ApplyMirrorDouble(std::vector<Zemble::UIVertex>& list, int start, int end, float x1, float y1, float x2,
                                  float y2, bool self);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    float flexibleWidth() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    MirrorModeType mirrorMode = MirrorModeType::Horizontal;
    Zemble::Ref<Zemble::UI::Image> image;
    Zemble::Vector2 xy{0.0f, 0.0f};

protected:
    using UIMeshEffect::Modify;
    void Modify(Zemble::VertexHelper& vh) override;
    void OnEnable() override;

private:
    Zemble::UI::Image* LookUpImage() const;
};

} // namespace Takrel
