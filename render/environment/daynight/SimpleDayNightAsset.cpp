/*
 * Registers the day-night asset type and its two record types with the engine, listing by name the
 * members that take part. It has no run-time logic of its own; the work happens once, during
 * static initialisation.
 */
#include "render/environment/daynight/SimpleDayNightAsset.h"

namespace Vesk::Rendering::SimpleDayNight {
ZEMBLE_RECORD(LightMapData, ZEMBLE_MEMBER(hierarchyName), ZEMBLE_MEMBER(lightMap), ZEMBLE_MEMBER(scale), ZEMBLE_MEMBER(offset))
ZEMBLE_RECORD(MaterialData, ZEMBLE_MEMBER(hierarchyName), ZEMBLE_MEMBER(nightMaterial))
} // namespace Vesk::Rendering::SimpleDayNight

namespace Vesk::Rendering::SimpleDayNight {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    SO::RegisterType<SimpleDayNightAsset>(
        "SimpleDayNightAsset",
        {
         SO::MakeField("modelsPath", &SimpleDayNightAsset::modelsPath),
         SO::MakeField("lightMapDataList", &SimpleDayNightAsset::lightMapDataList),
         SO::MakeField("materialDataList", &SimpleDayNightAsset::materialDataList),
         SO::MakeField("sceneLODsData", &SimpleDayNightAsset::sceneLODsData),
         SO::MakeField("cullingRootName", &SimpleDayNightAsset::cullingRootName)});
    // The value itself is unused: initialising the constant is what makes the registration above
    // run.
    return true;
}();
} // namespace
} // namespace Vesk::Rendering::SimpleDayNight
