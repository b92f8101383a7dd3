/*
 * Registers the attach-effect component with its six public data fields, in the order of their
 * declaration.
 */
#include "actors/components/ActorAttachEffect.h"

#include "framework/assets/AssetIDFieldCodec.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorAttachEffect, ZEMBLE_FIELD(effectAsset), ZEMBLE_FIELD(attachTransform), ZEMBLE_FIELD(scale),
                          ZEMBLE_FIELD(playOnAwake), ZEMBLE_FIELD(spare), ZEMBLE_FIELD(position))
