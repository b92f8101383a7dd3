#pragma once
// A sprite graphic of the HUD: the UI image's settings and mesh (simple, sliced, tiled or
// filled), drawn through the HUD graphic's own renderer. The mesh comes from the UI toolkit's
// image, run on a hidden stand-in object that mirrors this one's rectangle and settings.
#include "platform/engine/assets/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/HUDGraphic.h"

class HUDImage : public HUDGraphic {
    ZEMBLE_COMPONENT(HUDImage, HUDGraphic)
public:
    using Type = Zemble::UI::Image::Type;
    using FillMethod = Zemble::UI::Image::FillMethod;
    ~HUDImage() override;

    Zemble::Sprite* sprite() const { return m_Sprite.get(); }
    void SetSprite(Zemble::Sprite* value);
    Zemble::Sprite* overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite.get() : m_Sprite.get(); }
    void SetOverrideSprite(Zemble::Sprite* value);
    void SetType(Type value);
    void SetFillAmount(float value);
    void SetFillMethod(FillMethod value);
    void SetFillOrigin(int value);
    void SetPreserveAspect(bool value);
    Zemble::Texture* mainTexture() const override;

    // Serialised.
    Zemble::Ref<Zemble::Sprite> m_Sprite;
    Zemble::Ref<Zemble::Sprite> m_OverrideSprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    bool m_UseSpriteMesh = false;
    float m_AlphaHitTestMinimumThreshold = 0.0f;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;
    void EngineDestroyed() override;

private:
    Zemble::Ref<Zemble::UI::Image> standIn_;
};
