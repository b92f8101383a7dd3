/*
 * Registers FeatureObj as an engine component, with mat as its field.
 */
#include "render/pipeline/frame/FeatureObj.h"

namespace Vesk::Rendering::SRP {

ZEMBLE_REGISTER_COMPONENT(FeatureObj, ZEMBLE_FIELD(mat))

} // namespace Vesk::Rendering::SRP
