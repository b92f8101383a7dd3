/*
 * Owns one settings object per feature and ties their registration to the asset's life. OnEnable
 * calls RegisterFeatureSettings, and VeskRenderPipelineAsset::ApplyTo calls it again each time it
 * runs with this object as its features setting, so the method has to bear repeated calls between
 * an enable and a disable. The settings headers are included in full because the default member
 * initialisers construct the objects right here.
 */
#pragma once
// The game's feature settings: sixteen settings objects registered under the sixteen feature
// names, once per enable of the asset. Each slot holds its feature's own settings class.
#include <array>
#include <memory>

#include "render/pipeline/DepthMapSetting.h"
#include "render/pipeline/FeaturesSettings.h"
#include "render/pipeline/GrabSetting.h"
#include "render/pipeline/HightFogSetting.h"
#include "render/pipeline/LensFare.h"
#include "render/pipeline/OutlineSetting.h"
#include "render/pipeline/PlanarShadowSetting.h"
#include "render/pipeline/ProjectorSetting.h"
#include "render/pipeline/ReflectionSetting.h"
#include "render/pipeline/RoleOcclusionSetting.h"
#include "render/pipeline/SceneShadowProjectorSetting.h"
#include "render/pipeline/SnapshotSetting.h"
#include "render/pipeline/ToonMaskSetting.h"
#include "render/pipeline/UnderWaterSetting.h"
#include "render/pipeline/VolumeCloudSetting.h"
#include "render/pipeline/VolumeLightSetting.h"
#include "render/pipeline/WaterReflectionSetting.h"

namespace Vesk::Rendering::SRP {

class QzFeaturesSettings : public FeaturesSettings {
public:
    QzFeaturesSettings() = default;

    // Starts false and goes back to false on each disable, which opens the way for the next
    // registration.
    bool enabled = false;
    // Each slot is filled at construction, so readers find default settings even before anything
    // is loaded or assigned. The slots are shared pointers, so a holder of a copy keeps that
    // object alive after the slot is replaced, but goes on seeing the old one. There are sixteen
    // of them, matching the array size of Slots(); a further feature means changing both.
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
    // Only the flag changes: the settings objects stay in their slots and keep their values for
    // the next enable.
    void OnDisable() override { enabled = false; }
    // Once until the next disable.
    void RegisterFeatureSettings() override;

    // The sixteen settings in the order of their names.
    std::array<std::shared_ptr<BaseFeatureSetting>, 16> Slots() const;
};

} // namespace Vesk::Rendering::SRP
