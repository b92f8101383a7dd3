#pragma once
// A looping clock of fixed length that blends a scene between its day and night looks: the
// global sun colour and night light-map weight, the fog colour and height-fog material, the
// opacity of a day and a night sky, grass colours and the visibility of a list of objects.
// Each blend follows a curve over the normalised cycle time; an unforced update skips a
// blend whose curve is flat at the current time. The cycle keeps the process-wide state in
// SimpleDayNightManager.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Renderer.h"
#include "render/environment/daynight/GrassData.h"

namespace Vesk::Rendering::SimpleDayNight {

class IHightFogMaterial;

enum class SimpleDayNightCycleMode { SinceFrameStart = 0, BaseOnRealTime = 1 };

class SimpleDayNightCycle : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SimpleDayNightCycle, Zemble::ScriptBehaviour)
public:
    using Curve = std::optional<Zemble::AnimationCurve>;

    // Serialised.
    SimpleDayNightCycleMode mode = SimpleDayNightCycleMode::SinceFrameStart;
    int cyclesEveryDay = 1;
    float lifeCycleTime = 9.0f;
    Curve sunColorIndexCurve;
    std::vector<Zemble::Color> sunColors{Zemble::Color::white, Zemble::Color(0.5f, 0.5f, 0.5f, 1.0f), Zemble::Color::white};
    float sunColorStrength = 1.0f;
    Curve lightMapWeightCurve;
    Zemble::Ref<Zemble::GameObject> daySkyBox;
    Zemble::Ref<Zemble::GameObject> nightSkyBox;
    Curve skyBoxCurve;
    std::vector<Zemble::Ref<Zemble::GameObject>> visibleChangeOverTime;
    Curve visibleChangeOverTimeCurve;
    Zemble::Color dayFogColor = Zemble::Color::grey;
    Zemble::Color nightFogColor = Zemble::Color::grey;
    Zemble::Ref<Zemble::Material> dayHightFog;
    Zemble::Ref<Zemble::Material> nightHightFog;
    Curve fogColorWeightCurve;
    std::vector<GrassData> grassDataArray;
    Curve grassColorWeightCurve;

    // Run-time state.
    float currentTime = 0.0f;
    Zemble::Color currentSunColor = Zemble::Color::white;
    std::vector<Zemble::Ref<Zemble::Renderer>> daySkyRenderers;
    std::vector<Zemble::Ref<Zemble::Renderer>> nightSkyRenderers;
    int daySkyCursor = 0;
    int nightSkyCursor = 0;
    Zemble::Color savedFogColor = Zemble::Color::grey;

    // The device's local time of day in seconds; tests install their own clock.
    static inline std::function<double()> localTimeOfDay;

    // Fills missing curves with defaults, gathers renderers, sets the start phase and, while
    // the game runs, applies every blend once.
    void Initialize();
    // Local time of day minus one hour and one minute.
    static double GetRealTimeSeconds();
    // 0 at both ends, 1 in the middle.
    static Zemble::AnimationCurve DefaultCurve();
    // Whether the curve changes around the current normalised time.
    bool IsCurveChanging(const Curve& curve) const;

    void UpdateSunColor(bool forced);
    void UpdateLightMapWeight(bool forced);
    void UpdateSkyBox(bool forced);
    void UpdateVisibleObjects(bool forced);
    void UpdateFogColor(bool forced);
    void UpdateGrassColor(bool forced);
    static void ResetShaderGlobals();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Which curves Initialize made: only those are dropped on disable, authored ones stay.
    enum CurveSlot { SunIndex, LightMapWeight, SkyBox, Visible, FogWeight, GrassWeight, CurveCount };
    void MakeDefault(Curve& curve, CurveSlot slot, Zemble::AnimationCurve made);
    std::array<Curve*, CurveCount> Curves();

    float NormalisedTime() const { return currentTime / lifeCycleTime; }
    bool IsUsable() const;
    void ApplyAll();
    void UpdateSkyRange(std::vector<Zemble::Ref<Zemble::Renderer>>& renderers, int& cursor, int perFrame, bool forced,
                        float alpha);
    void ResetSkyBoxMaterials();
    void ResetGrassMaterials();

    std::array<bool, CurveCount> madeDefault_{};
    IHightFogMaterial* hightFogCom_ = nullptr;
    Zemble::Ref<Zemble::Component> hightFogComponent_;  // keeps the look-up safe across frames
};

} // namespace Vesk::Rendering::SimpleDayNight
