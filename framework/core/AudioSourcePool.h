#pragma once
// Audio sources for the controllers: sources in use hang under `usingRoot`, free ones under
// `cacheRoot`. No size limit: a new source is made whenever none is free, and none is ever
// destroyed by the pool.
#include <string>
#include <vector>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

namespace Takrel {

class AudioSourcePool {
public:
    AudioSourcePool(Zemble::Transform* usingRoot, Zemble::Transform* cacheRoot) : usingRoot_(usingRoot), cacheRoot_(cacheRoot) {}

    // A free source renamed `name`, or a new object of that name with a new source; either way
    // put under usingRoot (keeping its world placement) and activated. Free sources that were
    // destroyed meanwhile are skipped.
    Zemble::AudioSource* Allocate(const std::string& name);
    // Renames the object "Free Audio Source", puts it under cacheRoot, clears its clip and mixer
    // group, deactivates it and keeps it for the next Allocate. A null or destroyed source is
    // ignored.
    void Free(Zemble::AudioSource* source);

    Zemble::Transform* UsingRoot() const { return usingRoot_.get(); }
    Zemble::Transform* CacheRoot() const { return cacheRoot_.get(); }
    // Free sources, the next one to hand out last.
    std::size_t FreeCount() const { return cache_.size(); }

private:
    Zemble::Ref<Zemble::Transform> usingRoot_;
    Zemble::Ref<Zemble::Transform> cacheRoot_;
    std::vector<Zemble::Ref<Zemble::AudioSource>> cache_;
};

} // namespace Takrel
