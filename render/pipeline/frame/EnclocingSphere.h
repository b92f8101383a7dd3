#pragma once
// A bounding sphere value.
namespace Vesk::Rendering::SRP {

struct EnclocingSphere {
    struct Sphere {
        float x = 0, y = 0, z = 0;
        float radius = 0;
    };
};

} // namespace Vesk::Rendering::SRP
