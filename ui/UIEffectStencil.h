#pragma once
// Forces stencil values onto the material copies of the UI effect on its object: written when
// enabled and again on each of the next 20 frames (the effect's own stencil work settles in
// that time), then left alone until it is enabled again.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

class UIEffect;

class UIEffectStencil : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIEffectStencil, Zemble::ScriptBehaviour)
public:
    static constexpr int kRepeatFrames = 20;

    // Serialised.
    int stencil = 0;
    int stencilComp = 8;  // always
    int stencilOp = 0;
    int readMask = 255;
    int writeMask = 255;

    UIEffect* effect() const;
    bool done() const { return done_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Write();
    Zemble::Ref<Zemble::Object> effect_;
    int frames_ = 0;
    bool done_ = false;
};
