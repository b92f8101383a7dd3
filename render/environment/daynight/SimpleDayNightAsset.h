#pragma once
// Per scene, which objects get night light maps and night materials. Content tools fill it;
// nothing reads its lists at run time.
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "render/modules/lod/SceneLODsData.h"

namespace Vesk::Rendering::SimpleDayNight {

struct LightMapData {
    std::string hierarchyName;
    Zemble::Ref<Zemble::Texture2D> lightMap;
    Zemble::Vector2 scale;
    Zemble::Vector2 offset;
};

struct MaterialData {
    std::string hierarchyName;
    Zemble::Ref<Zemble::Material> nightMaterial;
};

class SimpleDayNightAsset : public Zemble::ScriptableObject {
public:
    std::vector<std::string> modelsPath{"Main/Models"};
    std::vector<LightMapData> lightMapDataList;
    std::vector<MaterialData> materialDataList;
    Zemble::Ref<SRP::LOD::SceneLODsData> sceneLODsData;
    std::string cullingRootName;
};

} // namespace Vesk::Rendering::SimpleDayNight
