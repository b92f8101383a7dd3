#pragma once
// Chains two sequences: when `current` plays to its end, `next` plays.
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class CGNext : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CGNext, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::PlayableDirector> current;
    Zemble::Ref<Zemble::PlayableDirector> next;

protected:
    void Update() override;
};

} // namespace Takrel
