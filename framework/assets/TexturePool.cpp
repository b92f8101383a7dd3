/*
 * Explicitly instantiates the cache and pool templates for Texture here.
 */
#include "framework/assets/TexturePool.h"

namespace Takrel {

template class AssetCache<Zemble::Texture>;
template class AssetPool<Zemble::Texture>;

} // namespace Takrel
