/*
 * Instantiates the cache and pool templates for fonts here.
 */
#include "framework/assets/FontPool.h"

namespace Takrel {

template class AssetCache<Zemble::Font>;
template class AssetPool<Zemble::Font>;

} // namespace Takrel
