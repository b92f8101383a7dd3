#pragma once
// RawImage: a graphic that shows a whole texture (or the uvRect part of it), no sprite needed.
#include "platform/engine/math/Rect.h"
#include "platform/ui/MaskableGraphic.h"

namespace Zemble::UI {

class RawImage : public MaskableGraphic {
    ZEMBLE_COMPONENT(RawImage, MaskableGraphic)
public:
    Texture* texture() const { return m_Texture.get(); }
    void SetTexture(Texture* value);
    const Rect& uvRect() const { return uvRect_; }
    void SetUVRect(const Rect& value);

    Texture* mainTexture() const override;
    // The rectangle's size to the shown part of the texture in pixels.
    void SetNativeSize() override;

    Ref<Texture> m_Texture;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace Zemble::UI
