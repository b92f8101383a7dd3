/*
 * Holds plain values and does no work of its own: an AccordionElement reads the type when its
 * toggle changes and the duration both then and on the frames of its tween.
 */
#pragma once
// The shared transition settings of the accordion sections (AccordionElement) below it.
#include <cstdint>

#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class Accordion : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Accordion, Zemble::ScriptBehaviour)
public:
    enum class Transition : std::int32_t { Instant = 0, Tween = 1 };

    Transition TransitionType() const { return transitionType; }
    void SetTransitionType(Transition value) { transitionType = value; }
    float TransitionDuration() const { return transitionDuration; }
    void SetTransitionDuration(float value) { transitionDuration = value; }

    Transition transitionType = Transition::Instant;
    // Counted down by the frame's delta time.
    float transitionDuration = 0.3f;
};

} // namespace Takrel
