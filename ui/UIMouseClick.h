#pragma once
// Reports every touch that lands on the UI to the scripts (for a click effect) through the
// host's "UIMouseClickEffectEvent".
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Canvas;
class GameObject;
class RectTransform;
}

class UIMouseClick : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIMouseClick, Zemble::ScriptBehaviour)
public:
    std::vector<Zemble::Ref<Zemble::GameObject>> effects;
    // Handed through unchanged; this component never sets it.
    Zemble::Ref<Zemble::GameObject> effectObject;

protected:
    void Start() override;
    void Update() override;

private:
    Zemble::Ref<Zemble::RectTransform> rectTransform_;
    Zemble::Ref<Zemble::Canvas> canvas_;
};
