#pragma once
// What the LOD module needs of a scene LOD component: the setting copies its culling object
// was built with, a rebuild on demand, and the module asset loader.
namespace Vesk::Rendering::SRP::Modules {
class IAssetLoader;
}

namespace Vesk::Rendering::SRP::LOD {

class ISceneLOD {
public:
    virtual ~ISceneLOD() = default;
    virtual bool IsUseGpuDrivenInSetting() const = 0;
    virtual bool IsOffInSetting() const = 0;
    virtual void SetDirty(bool rebuildNow) = 0;
    virtual void SetAssetLoader(Modules::IAssetLoader* loader) = 0;
};

} // namespace Vesk::Rendering::SRP::LOD
