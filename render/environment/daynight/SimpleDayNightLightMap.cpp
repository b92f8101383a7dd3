/*
 * Puts the night light map and its keywords on a renderer's material copies. OnEnable fills two
 * lists, the shared materials to restore and the copies to write to, then subscribes to the
 * manager's three events and applies the current state once. From then on the events rerun
 * ApplyLightMap or ApplyKeywords, and SetLodLevel changes which map, scale and offset are written.
 * OnDisable undoes all of it, so the two have to run as a pair.
 */
#include "render/environment/daynight/SimpleDayNightLightMap.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "render/environment/daynight/SimpleDayNightConstantsBuffer.h"

namespace Vesk::Rendering::SimpleDayNight {
ZEMBLE_RECORD(LightMapLodInfo, ZEMBLE_MEMBER(lodLevel), ZEMBLE_MEMBER(lightMap), ZEMBLE_MEMBER(lightmapScaleOffset))
} // namespace Vesk::Rendering::SimpleDayNight

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::SimpleDayNight::SimpleDayNightLightMap, ZEMBLE_FIELD(lightMap),
                          ZEMBLE_FIELD(scale), ZEMBLE_FIELD(offset), ZEMBLE_FIELD(lodLevel), ZEMBLE_FIELD(lightMapLodInfoList))

namespace Vesk::Rendering::SimpleDayNight {

using Constants = SimpleDayNightConstantsBuffer;

// The test of lightMap keeps a component without a map from switching keywords on for a texture
// that was never set.
bool SimpleDayNightLightMap::CanApply() const {
    return SimpleDayNightManager::Instance().IsActive() && isActiveAndEnabled() && lightMap;
}

void SimpleDayNightLightMap::ApplyLightMap() {
    if (!CanApply()) return;
    for (auto& material : instanceMaterials_) {
        if (!material) continue;
        material->SetTexture(Constants::SecondaryLightmap(), lightMap.get());
        material->SetTextureScale(Constants::SecondaryLightmap(), scale);
        material->SetTextureOffset(Constants::SecondaryLightmap(), offset);
    }
}

void SimpleDayNightLightMap::ApplyKeywords() {
    if (!CanApply()) return;
    const auto& manager = SimpleDayNightManager::Instance();
    for (auto& material : instanceMaterials_) {
        if (!material) continue;
        // Transition is tested before night, so a transition that runs while the night flag is set
        // still gets the transition keywords. The pair (transition, night) ends as on/off in a
        // transition, on/on at night and off/off by day; each branch sets both, so nothing is left
        // from the state before.
        if (manager.IsTransition()) {
            material->EnableKeyword(Constants::TransitionKeyword);
            material->DisableKeyword(Constants::NightKeyword);
        } else if (manager.IsNight()) {
            material->EnableKeyword(Constants::TransitionKeyword);
            material->EnableKeyword(Constants::NightKeyword);
        } else {
            material->DisableKeyword(Constants::TransitionKeyword);
            material->DisableKeyword(Constants::NightKeyword);
        }
    }
}

void SimpleDayNightLightMap::SetLodLevel(int32_t level) {
    // Being told the current level again costs nothing and leaves the map as it is. The new level
    // is stored before the search, so a level with no entry keeps the previous map, and the list
    // is not searched again until the level changes.
    if (level == lodLevel) return;
    lodLevel = level;
    for (const LightMapLodInfo& info : lightMapLodInfoList) {
        if (info.lodLevel != level) continue;
        lightMap = info.lightMap;
        // One vector carries both pairs: (0.5, 0.25, 0.1, 0.2) gives scale (0.5, 0.25) and offset
        // (0.1, 0.2).
        scale = Zemble::Vector2(info.lightmapScaleOffset.x, info.lightmapScaleOffset.y);
        offset = Zemble::Vector2(info.lightmapScaleOffset.z, info.lightmapScaleOffset.w);
        ApplyLightMap();
        return;
    }
}

void SimpleDayNightLightMap::OnEnable() {
    meshRenderer_ = GetComponent<Zemble::MeshRenderer>();
    savedSharedMaterials_.clear();
    instanceMaterials_.clear();
    if (Zemble::MeshRenderer* renderer = meshRenderer_.get()) {
        // Read before materials() is called, because this is the list OnDisable puts back.
        savedSharedMaterials_ = renderer->sharedMaterials();
        // Only the copies made now are this component's to destroy later.
        const auto& instances = renderer->materials();
        // Compared slot by slot: with A, B saved and A2, B returned, only A2 is kept. B is still
        // the shared material and must be neither changed nor destroyed here.
        for (size_t i = 0; i < instances.size(); ++i)
            if (i >= savedSharedMaterials_.size() || !(instances[i] == savedSharedMaterials_[i]))
                instanceMaterials_.push_back(instances[i]);
    }
    auto& manager = SimpleDayNightManager::Instance();
    // The handlers are kept as members because RemoveHandler finds them by pointer identity; an
    // equal lambda made later would not match. They capture this, so they must be gone from the
    // manager before the component is.
    activeHandler_ = MakeDayNightStateHandler([this](bool v) { OnActiveChanged(v); });
    dayNightHandler_ = MakeDayNightStateHandler([this](bool v) { OnDayNightChanged(v); });
    transitionHandler_ = MakeDayNightStateHandler([this](bool v) { OnTransitionChanged(v); });
    manager.AddHandler(DayNightStateHandlerType::Active, activeHandler_);
    manager.AddHandler(DayNightStateHandlerType::DayNight, dayNightHandler_);
    manager.AddHandler(DayNightStateHandlerType::Transition, transitionHandler_);
    // The manager reports changes only, so the state that already holds has to be applied by hand.
    ApplyLightMap();
    ApplyKeywords();
}

void SimpleDayNightLightMap::OnDisable() {
    // The shared materials go back first, so the renderer no longer uses the copies when they are
    // destroyed.
    if (Zemble::MeshRenderer* renderer = meshRenderer_.get()) renderer->SetSharedMaterials(savedSharedMaterials_);
    for (auto& material : instanceMaterials_)
        if (material) Zemble::Object::Destroy(material.get());
    instanceMaterials_.clear();
    auto& manager = SimpleDayNightManager::Instance();
    if (activeHandler_) manager.RemoveHandler(DayNightStateHandlerType::Active, activeHandler_);
    if (dayNightHandler_) manager.RemoveHandler(DayNightStateHandlerType::DayNight, dayNightHandler_);
    if (transitionHandler_) manager.RemoveHandler(DayNightStateHandlerType::Transition, transitionHandler_);
    activeHandler_.reset();
    dayNightHandler_.reset();
    transitionHandler_.reset();
}

} // namespace Vesk::Rendering::SimpleDayNight
