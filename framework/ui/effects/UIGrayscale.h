#pragma once
// Turns a graphic grey, fully or partly, through the grey of the shared effect material.
#include "framework/ui/effects/UIMaterialEffect.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class UIGrayscale : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIGrayscale, Zemble::ScriptBehaviour)
public:
    int GrayScale() const { return grayscale; }
    // Values outside 0..255 wrap (the key keeps the low 8 bits).
    void SetGrayScale(int value);
    // Writes the grey level into the object's material key.
    void Refresh();

    int grayscale = 0;
    Zemble::Ref<UIMaterialEffect> materialEffect;

protected:
    void Awake() override;
    // Takes the grey out of the key again.
    void OnDestroy() override;
};

} // namespace Takrel
