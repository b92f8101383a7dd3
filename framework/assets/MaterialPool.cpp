/*
 * Explicitly instantiates the shared cache and pool templates for materials.
 */
#include "framework/assets/MaterialPool.h"

namespace Takrel {

template class AssetCache<Zemble::Material>;
template class AssetPool<Zemble::Material>;

} // namespace Takrel
