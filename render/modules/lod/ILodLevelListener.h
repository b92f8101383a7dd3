#pragma once
// Told the level whenever a LOD renderer sets its mesh; found on the renderer's object with
// GetComponent (the day-night light-map blender implements it to pick that level's maps).
#include <cstdint>

namespace Vesk::Rendering::SRP::LOD {

class ILodLevelListener {
public:
    virtual ~ILodLevelListener() = default;
    virtual void SetLodLevel(int32_t level) = 0;
};

} // namespace Vesk::Rendering::SRP::LOD
