/*
 * Registers the particle renderer and lists the nine fields that take part in registration, from
 * renderMode to trailMaterial.
 */
#include "platform/engine/render/ParticleSystemRenderer.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::ParticleSystemRenderer, ZEMBLE_FIELD(renderMode), ZEMBLE_FIELD(sortMode), ZEMBLE_FIELD(mesh),
                          ZEMBLE_FIELD(sortingFudge), ZEMBLE_FIELD(minParticleSize), ZEMBLE_FIELD(maxParticleSize),
                          ZEMBLE_FIELD(lengthScale), ZEMBLE_FIELD(velocityScale), ZEMBLE_FIELD(trailMaterial))
