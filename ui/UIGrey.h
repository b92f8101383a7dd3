#pragma once
// Greys a UI subtree out by swapping the material of its graphics, leaving UI effects alone
// (UIEffect components, and the tag "UIEffect" and the layers UIEffect1 and UI3DEffect mark them).
#include "platform/ui/UIBehaviour.h"

namespace Zemble {
class Material;
}

class UIGrey : public Zemble::EventSystems::UIBehaviour {
    ZEMBLE_COMPONENT(UIGrey, Zemble::EventSystems::UIBehaviour)
public:
    // Ignored when the state does not change, or when greying without a material.
    void SetIsGrey(bool grey, Zemble::Material* material = nullptr);
    bool GetIsGrey() const { return isGrey; }

    bool isGrey = false;
};
