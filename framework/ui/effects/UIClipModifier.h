#pragma once
// Gives the graphic a copy of its material with the clip keyword on. Each material rebuild makes
// a new copy; the one before it is destroyed then, and the last when the modifier is disabled or
// destroyed, so copies do not pile up.
#include "platform/engine/assets/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace Takrel {

class UIClipModifier : public Zemble::EventSystems::UIBehaviour, public Zemble::UI::IMaterialModifier {
    ZEMBLE_COMPONENT(UIClipModifier, Zemble::EventSystems::UIBehaviour)
public:
    static constexpr const char* kClipKeyword = "ENABLE_UI_CLIP";

    // A new copy of the base material with the clip keyword (null without a base material).
    Zemble::Material* GetModifiedMaterial(Zemble::Material* baseMaterial) override;
    // The copy handed out last, or null.
    Zemble::Material* currentMaterial() const { return copy_.get(); }

protected:
    // Both ask the graphic for a material rebuild, so the keyword comes and goes with the
    // modifier and a destroyed copy is never drawn with.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DestroyCopy();
    Zemble::Ref<Zemble::Material> copy_;
};

} // namespace Takrel
