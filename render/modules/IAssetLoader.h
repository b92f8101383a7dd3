#pragma once
// How render modules that stream assets at run time ask for them, without talking to the
// game's asset pipeline themselves. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace Zemble {
class Object;
}

namespace Vesk::Rendering::SRP::Modules {

class IAssetLoader {
public:
    // Receives the loaded object, or null when there is nothing to load.
    using Callback = std::function<void(Zemble::Object*)>;

    virtual ~IAssetLoader() = default;
    // Both answer the request id; the type is an engine asset type name ("Mesh", "" for any).
    virtual int32_t LoadObject(const std::string& bundleName, const std::string& assetName,
                               const std::string& subAssetName, const std::string& assetType, Callback callback) = 0;
    virtual int32_t LoadObjectAsync(const std::string& bundleName, const std::string& assetName,
                                    const std::string& subAssetName, const std::string& assetType, Callback callback) = 0;
    virtual void ReleaseObject(Zemble::Object* object) = 0;
    virtual void CancelLoad(int32_t requestId) = 0;
};

} // namespace Vesk::Rendering::SRP::Modules
