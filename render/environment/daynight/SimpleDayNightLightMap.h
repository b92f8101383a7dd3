#pragma once
// Gives one mesh a second, night light map and switches the keywords that make its materials
// use it, following the day-night state. It works on the renderer's own material copies,
// taken when enabled and given back (the shared materials restored) when disabled. The LOD
// renderer tells it each level it switches to, so the level's night map is used.
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/environment/daynight/SimpleDayNightManager.h"
#include "render/modules/lod/ILodLevelListener.h"

namespace Vesk::Rendering::SimpleDayNight {

struct LightMapLodInfo {
    int lodLevel = 0;
    Zemble::Ref<Zemble::Texture2D> lightMap;
    Zemble::Vector4 lightmapScaleOffset;  // x, y scale; z, w offset
};

class SimpleDayNightLightMap : public Zemble::ScriptBehaviour, public SRP::LOD::ILodLevelListener {
    ZEMBLE_COMPONENT(SimpleDayNightLightMap, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Texture2D> lightMap;
    Zemble::Vector2 scale{1.0f, 1.0f};
    Zemble::Vector2 offset{0.0f, 0.0f};
    int lodLevel = 0;
    std::vector<LightMapLodInfo> lightMapLodInfoList;

    void SetLodLevel(int32_t level) override;
    void ApplyLightMap();
    void ApplyKeywords();
    void OnActiveChanged(bool) { ApplyLightMap(); ApplyKeywords(); }
    void OnDayNightChanged(bool) { ApplyKeywords(); }
    void OnTransitionChanged(bool) { ApplyKeywords(); }

    const std::vector<Zemble::Ref<Zemble::Material>>& instanceMaterials() const { return instanceMaterials_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanApply() const;

    DayNightStateHandler activeHandler_, dayNightHandler_, transitionHandler_;
    Zemble::Ref<Zemble::MeshRenderer> meshRenderer_;
    std::vector<Zemble::Ref<Zemble::Material>> savedSharedMaterials_;
    std::vector<Zemble::Ref<Zemble::Material>> instanceMaterials_;
};

} // namespace Vesk::Rendering::SimpleDayNight
