/*
 * Drives the day-night blends from one clock, currentTime, divided by lifeCycleTime to give the
 * position on every curve. Enabling prepares curves, renderers and the start phase, then forces
 * all blends once while playing; each Update advances the clock and reruns only blends whose curve
 * is changing. Results go to global shader values, render settings, object visibility and cloned
 * materials, and the night flags go to SimpleDayNightManager. Disabling resets the shader globals,
 * fog colour, materials and flags.
 */
#include "render/environment/daynight/SimpleDayNightCycle.h"

#include "platform/engine/core/ValueCodecs.h"
#include <cmath>
#include <ctime>

#include "render/materials/MaterialMgr.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/environment/daynight/IHightFogMaterial.h"
#include "render/environment/daynight/SimpleDayNightConstantsBuffer.h"
#include "render/environment/daynight/SimpleDayNightManager.h"

namespace Vesk::Rendering::SimpleDayNight {
// The renderer list is left out because Initialize gathers it again from the grass root.
ZEMBLE_RECORD(GrassData, ZEMBLE_MEMBER(grass), ZEMBLE_MEMBER(dayGrassColor1), ZEMBLE_MEMBER(dayGrassColor2),
              ZEMBLE_MEMBER(nightGrassColor1), ZEMBLE_MEMBER(nightGrassColor2))
} // namespace Vesk::Rendering::SimpleDayNight

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::SimpleDayNight::SimpleDayNightCycle, ZEMBLE_FIELD(mode), ZEMBLE_FIELD(cyclesEveryDay),
                          ZEMBLE_FIELD(lifeCycleTime), ZEMBLE_FIELD(sunColorIndexCurve), ZEMBLE_FIELD(sunColors),
                          ZEMBLE_FIELD(sunColorStrength), ZEMBLE_FIELD(lightMapWeightCurve), ZEMBLE_FIELD(daySkyBox),
                          ZEMBLE_FIELD(nightSkyBox), ZEMBLE_FIELD(skyBoxCurve), ZEMBLE_FIELD(visibleChangeOverTime),
                          ZEMBLE_FIELD(visibleChangeOverTimeCurve), ZEMBLE_FIELD(dayFogColor), ZEMBLE_FIELD(nightFogColor),
                          ZEMBLE_FIELD(dayHightFog), ZEMBLE_FIELD(nightHightFog), ZEMBLE_FIELD(fogColorWeightCurve),
                          ZEMBLE_FIELD(grassDataArray), ZEMBLE_FIELD(grassColorWeightCurve))

namespace Vesk::Rendering::SimpleDayNight {

using Constants = SimpleDayNightConstantsBuffer;
using Zemble::Color;
using Zemble::Shader;

namespace {

// Seconds since local midnight, so 01:30:15 gives 3600 + 1800 + 15 = 5415.
double WallClockTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

// Replaces the list with the renderers under the root, leaving out inactive ones, so the root must
// be active first. The root must not be null.
void SetActiveRenderersOf(Zemble::GameObject* root, std::vector<Zemble::Ref<Zemble::Renderer>>& into) {
    into.clear();
    for (Zemble::Renderer* r : root->GetComponentsInChildren<Zemble::Renderer>(false)) into.emplace_back(r);
}

} // namespace

Zemble::AnimationCurve SimpleDayNightCycle::DefaultCurve() {
    Zemble::AnimationCurve curve({Zemble::Keyframe(0.0f, 0.0f), Zemble::Keyframe(1.0f, 0.0f)});
    curve.AddKey(0.5f, 1.0f);
    return curve;
}

// At 01:30:15 the result is 5415 - 3660 = 1755. Before 01:01 it is negative: 00:30:00 gives 1800 -
// 3660 = -1860.
double SimpleDayNightCycle::GetRealTimeSeconds() {
    const double timeOfDay = localTimeOfDay ? localTimeOfDay() : WallClockTimeOfDay();
    return timeOfDay - Constants::SecondsPerHour - Constants::SecondsPerMinute;
}

// The order must match CurveSlot, because OnDisable uses the same index here and in madeDefault_.
std::array<SimpleDayNightCycle::Curve*, SimpleDayNightCycle::CurveCount> SimpleDayNightCycle::Curves() {
    return {&sunColorIndexCurve, &lightMapWeightCurve, &skyBoxCurve, &visibleChangeOverTimeCurve, &fogColorWeightCurve,
            &grassColorWeightCurve};
}

void SimpleDayNightCycle::MakeDefault(Curve& curve, CurveSlot slot, Zemble::AnimationCurve made) {
    curve = std::move(made);
    madeDefault_[slot] = true;
}

// May run again on each enable: the renderer lists are rebuilt and the cursors restarted, while
// curves that are already set are left alone.
void SimpleDayNightCycle::Initialize() {
    // The default runs from 0 to the number of colours, giving each colour an equal share of the
    // cycle: with three colours, one step per third.
    if (!sunColorIndexCurve && !sunColors.empty())
        MakeDefault(sunColorIndexCurve, SunIndex, Zemble::AnimationCurve::Linear(0, 0, 1, float(sunColors.size())));
    if (!lightMapWeightCurve) MakeDefault(lightMapWeightCurve, LightMapWeight, DefaultCurve());

    daySkyCursor = 0;
    nightSkyCursor = 0;
    if (daySkyBox && nightSkyBox) {
        // Both skies are switched on before gathering, since renderers of an inactive object would
        // not be found. From then on they are faded by alpha, not by activation.
        daySkyBox->SetActive(true);
        nightSkyBox->SetActive(true);
        SetActiveRenderersOf(daySkyBox.get(), daySkyRenderers);
        SetActiveRenderersOf(nightSkyBox.get(), nightSkyRenderers);
    }
    if (!skyBoxCurve) MakeDefault(skyBoxCurve, SkyBox, DefaultCurve());
    if (!visibleChangeOverTime.empty() && !visibleChangeOverTimeCurve)
        MakeDefault(visibleChangeOverTimeCurve, Visible, DefaultCurve());

    // Must be read before ApplyAll overwrites the fog colour, as OnDisable puts this value back.
    savedFogColor = Zemble::RenderSettings::fogColor;
    hightFogCom_ = GetComponent<IHightFogMaterial>();
    // The interface pointer cannot tell when its object is destroyed, so the same object is also
    // held as a component reference; UpdateFogColor checks both before calling.
    hightFogComponent_ = dynamic_cast<Zemble::Component*>(hightFogCom_);
    if (!fogColorWeightCurve) MakeDefault(fogColorWeightCurve, FogWeight, DefaultCurve());

    if (!grassDataArray.empty()) {
        for (GrassData& group : grassDataArray)
            if (group.grass) SetActiveRenderersOf(group.grass.get(), group.grassRenderers);
        if (!grassColorWeightCurve) MakeDefault(grassColorWeightCurve, GrassWeight, DefaultCurve());
    }

    // With a length of 9, 1755 seconds is exactly 195 cycles and starts at 0, while -1860 starts
    // at -6 and the clock climbs through 0 from there.
    if (mode == SimpleDayNightCycleMode::BaseOnRealTime && lifeCycleTime > 0.0f)
        currentTime = float(std::fmod(GetRealTimeSeconds(), double(lifeCycleTime)));  // keeps the sign
    else
        currentTime = 0.0f;

    ApplyAll();
}

// Forced updates skip the flat-curve test, so every look is set at the start even where its curve
// does not move. Outside play mode nothing is applied, which leaves materials uncloned.
void SimpleDayNightCycle::ApplyAll() {
    if (!Zemble::Application::isPlaying()) return;
    UpdateSunColor(true);
    UpdateLightMapWeight(true);
    UpdateSkyBox(true);
    UpdateVisibleObjects(true);
    UpdateFogColor(true);
    UpdateGrassColor(true);
}

// The positive length keeps the division in NormalisedTime valid during Update. The sky, fog,
// grass and visibility blends are optional and do not count here.
bool SimpleDayNightCycle::IsUsable() const {
    return lifeCycleTime > 0.0f && sunColorIndexCurve && !sunColors.empty() && lightMapWeightCurve;
}

void SimpleDayNightCycle::OnEnable() {
    Initialize();
    SimpleDayNightManager::Instance().SetIsActive(true);
}

void SimpleDayNightCycle::Update() {
    Shader::SetGlobalFloat(Constants::EnableDayNight(), IsUsable() ? 1.0f : 0.0f);
    if (!IsUsable()) {
        ResetShaderGlobals();
        return;
    }
    // The clock may pass the end by part of a frame: 8.99 + 0.02 = 9.01 is still blended, and the
    // next frame restarts at 0.
    if (currentTime >= lifeCycleTime) {
        currentTime = 0.0f;  // the wrap frame blends nothing
        return;
    }
    currentTime += Zemble::Time::deltaTime();
    UpdateSunColor(false);
    // Runs before the fog update, which reads the night flag set here.
    UpdateLightMapWeight(false);
    UpdateSkyBox(false);
    UpdateVisibleObjects(false);
    UpdateFogColor(false);
    UpdateGrassColor(false);
}

void SimpleDayNightCycle::OnDisable() {
    auto curves = Curves();
    // Dropping the made curves lets the next enable build them afresh, for instance from a changed
    // number of sun colours.
    for (size_t i = 0; i < curves.size(); ++i)
        if (madeDefault_[i]) {
            curves[i]->reset();
            madeDefault_[i] = false;
        }
    ResetShaderGlobals();
    ResetSkyBoxMaterials();
    Zemble::RenderSettings::fogColor = savedFogColor;
    ResetGrassMaterials();
    auto& manager = SimpleDayNightManager::Instance();
    manager.SetIsNight(false);
    manager.SetIsActive(false);
    manager.SetIsTransition(false);
}

void SimpleDayNightCycle::ResetShaderGlobals() {
    Shader::SetGlobalColor(Constants::SunColor(), Color::white);
    Shader::SetGlobalFloat(Constants::SunColorStrength(), 1.0f);
    Shader::SetGlobalFloat(Constants::LightMapWeight(), 0.0f);
    Shader::SetGlobalFloat(Constants::EnableDayNight(), 0.0f);
}

// Compares only the key values around the current time. With keys of value 0, 1, 1 at times 0,
// 0.5, 1, time 0.25 counts as changing and 0.75 does not. A missing or empty curve never counts.
bool SimpleDayNightCycle::IsCurveChanging(const Curve& curve) const {
    if (!curve) return false;
    const auto& keys = curve->keys();
    if (keys.empty()) return false;
    const float tn = NormalisedTime();
    // At or beyond the outer keys the answer is yes, so the end values are still written when the
    // clock reaches or starts outside the curve.
    if (tn <= keys.front().time || tn >= keys.back().time) return true;
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        if (keys[i].time <= tn && tn <= keys[i + 1].time) return std::fabs(keys[i].value - keys[i + 1].value) > 0.0001f;
    return false;
}

void SimpleDayNightCycle::UpdateSunColor(bool forced) {
    if (!sunColorIndexCurve || sunColors.empty()) return;
    if (!forced && !IsCurveChanging(sunColorIndexCurve)) return;
    const float x = sunColorIndexCurve->Evaluate(NormalisedTime());
    const int count = int(sunColors.size());
    // The curve is content's: a value past the colours (1e30, NaN) is never converted to an index.
    if (x >= 0.0f && x < float(count)) {
        const int i = int(std::floor(x));
        // The whole part picks the target colour and the fraction blends towards it from the one
        // before; index 0 blends from the last colour to close the loop. With the default colours,
        // 1.25 lies a quarter of the way from white to grey, giving 0.875.
        const Color& from = sunColors[size_t(i == 0 ? count - 1 : i - 1)];
        currentSunColor = Color::LerpUnclamped(from, sunColors[size_t(i)], x - float(i));
        Shader::SetGlobalColor(Constants::SunColor(), currentSunColor);
    }
    Shader::SetGlobalFloat(Constants::SunColorStrength(), sunColorStrength);
}

// Also the source of the night and transition flags. While the curve is flat this is skipped and
// both flags keep their last values.
void SimpleDayNightCycle::UpdateLightMapWeight(bool forced) {
    if (!lightMapWeightCurve) return;
    if (!forced && !IsCurveChanging(lightMapWeightCurve)) return;
    const float w = Zemble::Mathf::Clamp01(lightMapWeightCurve->Evaluate(NormalisedTime()));
    Shader::SetGlobalFloat(Constants::LightMapWeight(), w);
    auto& manager = SimpleDayNightManager::Instance();
    // Weights below 0.01 count as plain day, with neither flag set.
    manager.SetIsNight(w >= 0.99f);
    manager.SetIsTransition(w >= 0.01f && w <= 0.99f);
}

// Spreads the material work over frames. With 12 renderers and 5 per frame, successive calls cover
// 0-4, 5-9 and 10-11, then start again at 0, so a renderer may show an alpha a few frames old. A
// forced call covers all of them and resets the cursor.
void SimpleDayNightCycle::UpdateSkyRange(std::vector<Zemble::Ref<Zemble::Renderer>>& renderers, int& cursor, int perFrame,
                                         bool forced, float alpha) {
    if (renderers.empty()) return;
    const int last = int(renderers.size()) - 1;
    const int start = forced ? 0 : std::min(cursor, last);
    const int end = forced ? last : std::min(start + perFrame - 1, last);
    cursor = end == last ? 0 : end + 1;
    auto& materials = ::MaterialMgr::Instance();
    for (int i = start; i <= end; ++i) {
        Zemble::Renderer* renderer = renderers[size_t(i)].get();
        if (!renderer) continue;
        // Changes go to a clone, so other users of the shared material are unaffected;
        // ResetSkyBoxMaterials returns the renderer to the shared one.
        Zemble::Material* clone = materials.GetClonedMaterial(renderer);
        if (!clone) continue;
        clone->SetFloat(Constants::SrcBlend(), 5.0f);
        clone->SetFloat(Constants::DstBlend(), 10.0f);
        // Reads the colour back first so that only its alpha changes.
        Color color = clone->GetColor(Constants::MainColor());
        color.a = alpha;
        clone->SetColor(Constants::MainColor(), color);
    }
}

void SimpleDayNightCycle::UpdateSkyBox(bool forced) {
    if (!daySkyBox || !nightSkyBox || !skyBoxCurve) return;
    if (daySkyRenderers.empty() && nightSkyRenderers.empty()) return;
    if (!forced && !IsCurveChanging(skyBoxCurve)) return;
    const float w = Zemble::Mathf::Clamp01(skyBoxCurve->Evaluate(NormalisedTime()));
    // The two opacities add up to 1: a weight of 0.25 gives the day sky 0.75 and the night sky
    // 0.25.
    UpdateSkyRange(daySkyRenderers, daySkyCursor, Constants::DaySkyRenderersPerFrame, forced, 1.0f - w);
    UpdateSkyRange(nightSkyRenderers, nightSkyCursor, Constants::NightSkyRenderersPerFrame, forced, w);
}

void SimpleDayNightCycle::UpdateVisibleObjects(bool forced) {
    if (visibleChangeOverTime.empty() || !visibleChangeOverTimeCurve) return;
    if (!forced && !IsCurveChanging(visibleChangeOverTimeCurve)) return;
    const float v = Zemble::Mathf::Clamp01(visibleChangeOverTimeCurve->Evaluate(NormalisedTime()));
    for (auto& object : visibleChangeOverTime)
        if (object) object->SetActive(v <= 0.5f);
}

void SimpleDayNightCycle::UpdateFogColor(bool forced) {
    if (!fogColorWeightCurve) return;
    if (!forced && !IsCurveChanging(fogColorWeightCurve)) return;
    const float w = Zemble::Mathf::Clamp01(fogColorWeightCurve->Evaluate(NormalisedTime()));
    Zemble::RenderSettings::fogColor = dayFogColor * (1.0f - w) + nightFogColor * w;
    // The material follows the night flag, and so the light-map curve, but it is only chosen on
    // updates where the fog curve is changing or the call is forced.
    if (hightFogCom_ && hightFogComponent_ && dayHightFog && nightHightFog)
        hightFogCom_->SetMaterial(SimpleDayNightManager::Instance().IsNight() ? nightHightFog.get() : dayHightFog.get());
}

void SimpleDayNightCycle::UpdateGrassColor(bool forced) {
    if (grassDataArray.empty() || !grassColorWeightCurve) return;
    if (!forced && !IsCurveChanging(grassColorWeightCurve)) return;
    const float w = Zemble::Mathf::Clamp01(grassColorWeightCurve->Evaluate(NormalisedTime()));
    auto& materials = ::MaterialMgr::Instance();
    for (GrassData& group : grassDataArray) {
        if (group.grassRenderers.empty()) continue;
        // Both colours depend only on the group, so they are worked out once and shared by its
        // renderers. A weight of 0 gives the day colours and 1 the night colours.
        const Color color1 = group.dayGrassColor1 * (1.0f - w) + group.nightGrassColor1 * w;
        const Color color2 = group.dayGrassColor2 * (1.0f - w) + group.nightGrassColor2 * w;
        for (auto& renderer : group.grassRenderers) {
            if (!renderer) continue;
            Zemble::Material* clone = materials.GetClonedMaterial(renderer.get());
            // Materials lacking either grass colour are passed over, so a grass root may also hold
            // renderers with other shaders.
            if (!clone || !clone->HasProperty(Constants::GrassColor1()) || !clone->HasProperty(Constants::GrassColor2()))
                continue;
            clone->SetColor(Constants::GrassColor1(), color1);
            clone->SetColor(Constants::GrassColor2(), color2);
        }
    }
}

void SimpleDayNightCycle::ResetSkyBoxMaterials() {
    if (!daySkyBox || !nightSkyBox) return;
    auto& materials = ::MaterialMgr::Instance();
    for (auto& r : daySkyRenderers)
        if (r) materials.ResumeSharedMaterials(r.get());
    for (auto& r : nightSkyRenderers)
        if (r) materials.ResumeSharedMaterials(r.get());
}

// Works from the gathered renderers, not the grass root, and skips those destroyed since.
void SimpleDayNightCycle::ResetGrassMaterials() {
    auto& materials = ::MaterialMgr::Instance();
    for (GrassData& group : grassDataArray)
        for (auto& r : group.grassRenderers)
            if (r) materials.ResumeSharedMaterials(r.get());
}

} // namespace Vesk::Rendering::SimpleDayNight
