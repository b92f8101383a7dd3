/*
 * Creates one settings object per feature and hands them to the base class, which keeps them in
 * its name map. Enabling the asset registers them, and the per-frame call then returns at once
 * until a disable clears the flag. The slots and the map share the same objects, so a changed
 * field shows through both.
 */
#pragma once
// The game's feature settings: sixteen settings objects registered under the sixteen feature
// names, once per enable of the asset. Each slot holds its feature's own settings class.
#include <array>
#include <memory>

#include "render/pipeline/settings/DepthMapSetting.h"
#include "render/pipeline/settings/FeaturesSettings.h"
#include "render/pipeline/settings/GrabSetting.h"
#include "render/pipeline/settings/HightFogSetting.h"
#include "render/pipeline/settings/LensFare.h"
#include "render/pipeline/settings/OutlineSetting.h"
#include "render/pipeline/settings/PlanarShadowSetting.h"
#include "render/pipeline/settings/ProjectorSetting.h"
#include "render/pipeline/settings/ReflectionSetting.h"
#include "render/pipeline/settings/RoleOcclusionSetting.h"
#include "render/pipeline/settings/SceneShadowProjectorSetting.h"
#include "render/pipeline/settings/SnapshotSetting.h"
#include "render/pipeline/settings/ToonMaskSetting.h"
#include "render/pipeline/settings/UnderWaterSetting.h"
#include "render/pipeline/settings/VolumeCloudSetting.h"
#include "render/pipeline/settings/VolumeLightSetting.h"
#include "render/pipeline/settings/WaterReflectionSetting.h"

namespace Vesk::Rendering::SRP {

class QzFeaturesSettings : public FeaturesSettings {
public:
    QzFeaturesSettings() = default;

    // Means that registration has run since the last disable; it is not a feature switch. Setting
    // it to true by hand would make the next registration do nothing.
    bool enabled = false;
    // Each slot keeps its concrete type, so callers reach the feature's own fields without a cast,
    // while Slots hands them out as the base type. Assigning a new object to a slot after
    // registration does not reach the map until the asset is disabled and registered again. A slot
    // set to null is skipped then, and an earlier entry of that name stays in the map.
    std::shared_ptr<HightFogSetting> hightFog = std::make_shared<HightFogSetting>();
    std::shared_ptr<SceneShadowProjectorSetting> sceneShadowProjector = std::make_shared<SceneShadowProjectorSetting>();
    std::shared_ptr<LensFare> lensFare = std::make_shared<LensFare>();
    std::shared_ptr<WaterReflectionSetting> waterReflection = std::make_shared<WaterReflectionSetting>();
    std::shared_ptr<VolumeLightSetting> volumeLight = std::make_shared<VolumeLightSetting>();
    std::shared_ptr<DepthMapSetting> depthMap = std::make_shared<DepthMapSetting>();
    std::shared_ptr<OutlineSetting> outline = std::make_shared<OutlineSetting>();
    std::shared_ptr<ProjectorSetting> projector = std::make_shared<ProjectorSetting>();
    std::shared_ptr<ReflectionSetting> reflection = std::make_shared<ReflectionSetting>();
    std::shared_ptr<UnderWaterSetting> underWater = std::make_shared<UnderWaterSetting>();
    std::shared_ptr<GrabSetting> grab = std::make_shared<GrabSetting>();
    std::shared_ptr<PlanarShadowSetting> planarShadow = std::make_shared<PlanarShadowSetting>();
    std::shared_ptr<ToonMaskSetting> toonMask = std::make_shared<ToonMaskSetting>();
    std::shared_ptr<RoleOcclusionSetting> roleOcclusion = std::make_shared<RoleOcclusionSetting>();
    std::shared_ptr<VolumeCloudSetting> volumeCloud = std::make_shared<VolumeCloudSetting>();
    std::shared_ptr<SnapshotSetting> snapshot = std::make_shared<SnapshotSetting>();

    // The asset's enable and disable.
    void OnEnable() override { RegisterFeatureSettings(); }
    // Clears only the flag. The map keeps its entries, so IsFeatureSettingEnabled still answers
    // from them, and the next registration replaces them.
    void OnDisable() override { enabled = false; }
    // Once until the next disable.
    void RegisterFeatureSettings() override;

    // The sixteen settings in the order of their names.
    std::array<std::shared_ptr<BaseFeatureSetting>, 16> Slots() const;
};

} // namespace Vesk::Rendering::SRP
