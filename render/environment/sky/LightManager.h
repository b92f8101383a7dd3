/*
 * Keeps one owned state object per light and five parallel arrays in which an equal index means
 * the same light. Camera and material come in as arguments and are not stored, so one manager can
 * serve several cameras in turn, with the arrays shared between those calls.
 */
#pragma once
// Gathers the scene's directional lights and writes their parameters, per camera, into the
// fog material of the volumetric light: five arrays of 16 vectors, one slot per light.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"

namespace Vesk::Rendering::Environment {

class LightManager {
public:
    // Slots takes its length from this constant, so it sizes all five arrays at once and a slot
    // index must stay within 0..15.
    static constexpr int kMaxLights = 16;
    using Slots = std::array<Zemble::Vector4, kMaxLights>;

    class LightState {
    public:
        explicit LightState(Zemble::Light* light) : light_(light) {}
        Zemble::Light* Light() const { return light_.get(); }

    private:
        Zemble::Ref<Zemble::Light> light_;
    };

    // Through unique_ptr a state keeps its address while the vector grows, and erasing an entry
    // destroys that state.
    std::vector<std::unique_ptr<LightState>> lightStates;
    Slots lightPositions{};
    Slots lightColors{};
    Slots lightViewportPositions{};
    Slots lightPowers{};
    Slots lightVars{};
    bool materialInitialized = false;

    void RefreshLights();
    void ApplyLightsToMaterial(const Zemble::Camera* camera, Zemble::Material* material);
    static std::unique_ptr<LightState> CreateLightState(Zemble::Light* light);

    void InitializeMaterial(Zemble::Material* material);
    void UpdateLights(const Zemble::Camera* camera, Zemble::Material* material);
    static void UpdateTime();

private:
    bool FillLight(const LightState* state, const Zemble::Camera* camera, int slot);
    bool warnedFull_ = false;
    bool warnedHorizon_ = false;
};

} // namespace Vesk::Rendering::Environment
