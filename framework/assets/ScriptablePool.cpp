/*
 * Explicitly instantiates the cache and pool templates for ScriptableObject here.
 */
#include "framework/assets/ScriptablePool.h"

namespace Takrel {

template class AssetCache<Zemble::ScriptableObject>;
template class AssetPool<Zemble::ScriptableObject>;

} // namespace Takrel
