#pragma once
// What the day-night cycle needs of the height-fog component on its object: taking the day
// or the night fog material. The height-fog component, which stands above, implements it.
namespace Zemble {
class Material;
}

namespace Vesk::Rendering::SimpleDayNight {

class IHightFogMaterial {
public:
    virtual ~IHightFogMaterial() = default;
    virtual void SetMaterial(Zemble::Material* material) = 0;
};

} // namespace Vesk::Rendering::SimpleDayNight
