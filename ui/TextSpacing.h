#pragma once
// Letter spacing as a mesh effect: quad q of the graphic's mesh moves right by q x _textSpacing
// (the first stays in place).
#include "platform/ui/BaseMeshEffect.h"

class TextSpacing : public Zemble::UI::BaseMeshEffect {
    ZEMBLE_COMPONENT(TextSpacing, Zemble::UI::BaseMeshEffect)
public:
    float _textSpacing = 1.0f;

protected:
    void Modify(Zemble::VertexHelper& vh) override;
};
