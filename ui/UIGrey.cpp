/*
 * Swaps the material on a subtree's graphics, passing over whatever counts as an effect.
 */
#include "ui/UIGrey.h"

#include "platform/engine/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "framework/core/GameLayers.h"
#include "ui/UIEffect.h"

ZEMBLE_REGISTER_COMPONENT(UIGrey, ZEMBLE_FIELD(isGrey))

namespace {

bool IsEffect(const Zemble::UI::Graphic* g) {
    if (dynamic_cast<const UIEffect*>(g)) return true;
    const Zemble::GameObject* go = g->gameObject();
    if (go->CompareTag("UIEffect")) return true;
    const int layer = go->layer();
    return layer == GameLayers::UIEffect1() || layer == GameLayers::UI3DEffect();
}

} // namespace

void UIGrey::SetIsGrey(bool grey, Zemble::Material* material) {
    if (grey == isGrey || (grey && !material)) return;
    isGrey = grey;
    // True takes in inactive children too, so parts that are shown later already match. Ungreying
    // sets null, which clears the material rather than putting back an earlier one.
    for (Zemble::UI::Graphic* g : gameObject()->GetComponentsInChildren<Zemble::UI::Graphic>(true)) {
        if (IsEffect(g)) continue;
        g->SetMaterial(grey ? material : nullptr);
    }
}
