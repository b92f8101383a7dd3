#pragma once
// Per-feature quality limits for the settings editor; nothing at run time reads them.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/JsonStruct.h"

namespace Vesk::Rendering::SRP {

struct FeaturesQualityItem {
    std::string name;
    int32_t limitLevel = 0;
};
ZEMBLE_JSON_STRUCT(FeaturesQualityItem, name, limitLevel)

class FeaturesQuality : public Zemble::ScriptableObject {
public:
    std::vector<FeaturesQualityItem> list;
    std::map<std::string, FeaturesQualityItem> featuresDic;
};

} // namespace Vesk::Rendering::SRP
