#include "ui/HUDImage.h"

#include <algorithm>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexHelper.h"
#include "ui/HUDStandIn.h"

ZEMBLE_REGISTER_COMPONENT(HUDImage, ZEMBLE_FIELD(m_Sprite), ZEMBLE_FIELD(m_OverrideSprite), ZEMBLE_FIELD(m_Type),
                          ZEMBLE_FIELD(m_PreserveAspect), ZEMBLE_FIELD(m_FillCenter), ZEMBLE_FIELD(m_FillMethod),
                          ZEMBLE_FIELD(m_FillAmount), ZEMBLE_FIELD(m_FillClockwise), ZEMBLE_FIELD(m_FillOrigin),
                          ZEMBLE_FIELD(m_UseSpriteMesh), ZEMBLE_FIELD(m_AlphaHitTestMinimumThreshold))

HUDImage::~HUDImage() = default;

void HUDImage::SetSprite(Zemble::Sprite* value) {
    if (value == m_Sprite.get()) return;
    m_Sprite = value;
    // Another sprite can bring another texture, so the material is rebuilt along with the mesh.
    SetAllDirty();
}

// Null removes the override, and overrideSprite() falls back to m_Sprite.
void HUDImage::SetOverrideSprite(Zemble::Sprite* value) {
    if (value == m_OverrideSprite.get()) return;
    m_OverrideSprite = value;
    SetAllDirty();
}

void HUDImage::SetType(Type value) {
    if (value == m_Type) return;
    m_Type = value;
    SetVerticesDirty();
}

void HUDImage::SetFillAmount(float value) {
    // Clamped before the comparison: 1.3 on a full image becomes 1 and queues no rebuild.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == m_FillAmount) return;
    m_FillAmount = value;
    SetVerticesDirty();
}

void HUDImage::SetFillMethod(FillMethod value) {
    if (value == m_FillMethod) return;
    m_FillMethod = value;
    // A new method resets the origin, so call SetFillOrigin after this: an origin of 2 set earlier
    // is lost.
    m_FillOrigin = 0;
    SetVerticesDirty();
}

void HUDImage::SetFillOrigin(int value) {
    if (value == m_FillOrigin) return;
    m_FillOrigin = value;
    SetVerticesDirty();
}

void HUDImage::SetPreserveAspect(bool value) {
    if (value == m_PreserveAspect) return;
    m_PreserveAspect = value;
    SetVerticesDirty();
}

Zemble::Texture* HUDImage::mainTexture() const {
    if (Zemble::Sprite* s = overrideSprite())
        if (Zemble::Texture* t = s->texture()) return t;
    // Without a sprite or its texture, the white texture leaves a plain area in the graphic's
    // colour.
    return Zemble::Texture2D::whiteTexture();
}

void HUDImage::OnPopulateMesh(Zemble::VertexHelper& vh) {
    if (!standIn_) standIn_ = HUDStandIn::Make<Zemble::UI::Image>("HUDImage mesh");
    Zemble::UI::Image* image = standIn_.get();
    HUDStandIn::MatchRect(image->rectTransform(), rectTransform());
    image->color_ = m_Color;
    image->m_Sprite = m_Sprite;
    image->m_OverrideSprite = m_OverrideSprite;
    image->type_ = m_Type;
    image->preserveAspect_ = m_PreserveAspect;
    image->fillCenter_ = m_FillCenter;
    image->fillMethod_ = m_FillMethod;
    image->fillAmount_ = m_FillAmount;
    image->fillClockwise_ = m_FillClockwise;
    image->fillOrigin_ = m_FillOrigin;
    image->useSpriteMesh_ = m_UseSpriteMesh;
    image->PopulateMesh(vh);
}

void HUDImage::EngineDestroyed() {
    HUDGraphic::EngineDestroyed();
    // Also clears the reference, so a repeated call finds nothing to destroy.
    HUDStandIn::Release(standIn_);
}
