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
    // Writes the blur into the object's material key; a disabled blur writes none.
    void Refresh();

    float blur = 0.0f;
    Zemble::Ref<UIMaterialEffect> materialEffect;

protected:
    void Awake() override;
    void OnEnable() override;
    // A disabled blur leaves the graphic sharp; enabling it again brings the blur back.
    void OnDisable() override;
    // Takes the blur out of the key again, so the graphic does not stay blurred.
    void OnDestroy() override;

private:
    void WriteBlur(float value);
};

} // namespace Takrel
