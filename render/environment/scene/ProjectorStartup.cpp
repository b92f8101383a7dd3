#include "render/environment/scene/ProjectorStartup.h"

// Its fields are ProjectorCom's.
ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::ProjectorStartup)
