/*
 * Registers the abstract projectile base as a component without serialised fields.
 */
#include "actors/components/Projectile.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Projectile)
