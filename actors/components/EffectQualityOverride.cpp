/*
 * Registers the abstract override base as a component without serialised fields.
 */
#include "actors/components/EffectQualityOverride.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::EffectQualityOverride)
