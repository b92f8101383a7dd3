#pragma once
// Poses its object's animator at a named state and time for authoring effects; only the
// editor's scene-view pass (OnSceneOverlay) acts, nothing at run time.
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Animator;
}

class AnimEffectDebuger : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AnimEffectDebuger, Zemble::ScriptBehaviour)
public:
    std::string AnimName = "stand";
    float AnimTime = 0.0f;

    // The editor's overlay pass: plays AnimName on layer 0 at AnimTime and updates by zero.
    void OnSceneOverlay();

protected:
    void Start() override;

private:
    Zemble::Ref<Zemble::Animator> animator_;
};
