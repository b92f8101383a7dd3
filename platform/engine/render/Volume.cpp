#include "platform/engine/render/Volume.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Volume, ZEMBLE_FIELD(isGlobal), ZEMBLE_FIELD(priority), ZEMBLE_FIELD(weight), ZEMBLE_FIELD(blendDistance),
                          ZEMBLE_FIELD(sharedProfile))
