#pragma once
// The cluster settings asset that the pipeline asset carries for its render module. Its fields come
// with that module; until then it is an empty settings asset the context passes along.
#include "platform/engine/assets/ScriptableObject.h"

namespace Vesk::Rendering::SRP {

class ClusterSetting : public Zemble::ScriptableObject {};

} // namespace Vesk::Rendering::SRP
