#pragma once
// Blurs a graphic through the blur of the shared effect material (the key's blur distance).
#include "framework/ui/effects/UIMaterialEffect.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class UIBlur : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIBlur, Zemble::ScriptBehaviour)
public:
    float Blur() const { return blur; }
    void SetBlur(float value);
    // Writes the blur into the object's material key.
    void Refresh();

    float blur = 0.0f;
    Zemble::Ref<UIMaterialEffect> materialEffect;

protected:
    void Awake() override;
    // Takes the blur out of the key again, so the graphic does not stay blurred.
    void OnDestroy() override;
};

} // namespace Takrel
