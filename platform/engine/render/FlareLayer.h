#pragma once
// FlareLayer: marks a camera that draws lens flares. It holds nothing; flare drawing asks
// whether the camera carries an enabled one.
#include "platform/engine/core/Behaviour.h"

namespace Zemble {

class FlareLayer : public Behaviour {
    ZEMBLE_COMPONENT(FlareLayer, Behaviour)
};

} // namespace Zemble
