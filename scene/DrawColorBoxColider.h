#pragma once
// Editor-side drawing of coloured boxes around colliders: in the running game it removes itself
// when it wakes.
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"

class DrawColorBoxColider : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DrawColorBoxColider, Zemble::ScriptBehaviour)
public:
    Zemble::Color Color{0.0f, 0.0f, 0.0f, 1.0f};

protected:
    void Awake() override;

private:
    Zemble::Ref<Zemble::Object> drawn_;
};
