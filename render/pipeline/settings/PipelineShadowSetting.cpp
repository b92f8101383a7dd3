/*
 * Repairs the cascade splits in place, reports the cascade count and converts the shadow block to
 * and from JSON. Loading does not normalise the splits; that happens when Update or
 * NormaliseSplits next runs.
 */
#include "render/pipeline/settings/PipelineShadowSetting.h"

namespace Vesk::Rendering::SRP {

namespace {
// Lower bound first, so a value below an inverted range yields the lower bound.
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
} // namespace

void PipelineShadowSetting::Update(PipelineContext&) { NormaliseSplits(); }

void PipelineShadowSetting::NormaliseSplits() {
    Zemble::Vector3& s = shadowCascadesSplitRation;
    // Overwrites the stored vector, so the split values of a previous cascade option are not kept.
    // A value that matches no case leaves the vector as it is.
    switch (shadowCascades) {
    case ShadowCascadesOption::TwoCascades:
        // Only x is adjustable with two cascades: 0 becomes 0.001 and 1 becomes 0.999, while y and
        // z are fixed.
        s.x = ClampLowFirst(s.x, 0.001f, 0.999f);
        s.y = 1.0f;
        s.z = 0.0f;
        break;
    case ShadowCascadesOption::NoCascades:
        s = Zemble::Vector3(1.0f, 0.0f, 0.0f);
        break;
    case ShadowCascadesOption::FourCascades:
        s.x = ClampLowFirst(s.x, 0.001f, s.y);
        // The order matters: y is clamped against the x just settled and the z not yet clamped.
        // For example (0.5, 0.2, 0.467) first gets x = 0.2, then y = 0.201, and z stays 0.467.
        s.y = ClampLowFirst(s.y, s.x + 0.001f, s.z - 0.001f);
        s.z = ClampLowFirst(s.z, s.y + 0.001f, 0.999f);
        break;
    }
}

int32_t PipelineShadowSetting::GetCascadeCount() const {
    // The enum's number is not the count: TwoCascades is 1 and FourCascades is 2, so a cast would
    // give wrong results.
    switch (shadowCascades) {
    case ShadowCascadesOption::TwoCascades: return 2;
    case ShadowCascadesOption::FourCascades: return 4;
    default: return 1;
    }
}

void to_json(nlohmann::json& j, const PipelineShadowSetting& s) {
    // Enums are written as numbers and the splits as an array of three, the shape from_json looks
    // for.
    j = nlohmann::json{{"isSupportShadow", s.isSupportShadow},
                       {"isStaticShadow", s.isStaticShadow},
                       {"renderingLayerMask", int32_t(s.renderingLayerMask)},
                       {"nightRenderingLayerMask", int32_t(s.nightRenderingLayerMask)},
                       {"delayRefreshFrame", s.delayRefreshFrame},
                       {"shadowDepthBias", s.shadowDepthBias},
                       {"shadowNormalBias", s.shadowNormalBias},
                       {"shadowDistance", s.shadowDistance},
                       {"shadowCascades", int32_t(s.shadowCascades)},
                       {"shadowCascadesSplitRation",
                        {s.shadowCascadesSplitRation.x, s.shadowCascadesSplitRation.y, s.shadowCascadesSplitRation.z}}};
}

void from_json(const nlohmann::json& j, PipelineShadowSetting& s) {
    // A default-built block supplies the value for each missing key, so loading a partial object
    // resets the absent fields instead of keeping what s held.
    PipelineShadowSetting d;
    s.isSupportShadow = j.value("isSupportShadow", d.isSupportShadow);
    s.isStaticShadow = j.value("isStaticShadow", d.isStaticShadow);
    s.renderingLayerMask = RenderingLayerMask(j.value("renderingLayerMask", int32_t(d.renderingLayerMask)));
    s.nightRenderingLayerMask = RenderingLayerMask(j.value("nightRenderingLayerMask", int32_t(d.nightRenderingLayerMask)));
    s.delayRefreshFrame = j.value("delayRefreshFrame", d.delayRefreshFrame);
    s.shadowDepthBias = j.value("shadowDepthBias", d.shadowDepthBias);
    s.shadowNormalBias = j.value("shadowNormalBias", d.shadowNormalBias);
    s.shadowDistance = j.value("shadowDistance", d.shadowDistance);
    s.shadowCascades = ShadowCascadesOption(j.value("shadowCascades", int32_t(d.shadowCascades)));
    s.shadowCascadesSplitRation = d.shadowCascadesSplitRation;
    // A missing key, a non-array or an array of another length leaves the default splits set
    // above.
    if (auto it = j.find("shadowCascadesSplitRation"); it != j.end() && it->is_array() && it->size() == 3) {
        s.shadowCascadesSplitRation = Zemble::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    }
}

} // namespace Vesk::Rendering::SRP
