/*
 * Answers a draw's property, keyword and texture reads. The property getters, scale and offset
 * aside, run FirstSheet with a test for their own kind of value and read from the sheet that
 * passed, or give a fallback when none does. The sampling functions use no sheet: SampleTexture
 * derives a mip level from the fragment's uv speed, SampleLevel takes it from the caller, and both
 * end in TextureSampler.
 */
#include "platform/engine/render/ShaderContext.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/TextureSampler.h"

namespace Zemble {

namespace {

// The sheets a value is looked for in, highest first.
template <class F>
auto FirstSheet(const PropertySheet& overrides, const MaterialPropertyBlock* block, const Material* material, F&& has)
    -> const PropertySheet* {
    // The test decides, not the name alone: a sheet that has the name but fails a getter's test is
    // passed over, and a lower one may answer.
    if (has(overrides)) return &overrides;
    if (block && has(block->properties())) return &block->properties();
    if (material && has(material->properties())) return &material->properties();
    if (has(Shader::globals())) return &Shader::globals();
    return nullptr;
}

} // namespace

bool ShaderContext::Has(PropertyId p) const {
    return FirstSheet(overrides_, block_, material_, [&](const PropertySheet& s) { return s.Has(p.id); }) != nullptr;
}

float ShaderContext::GetFloat(PropertyId p, float fallback) const {
    auto* s = FirstSheet(overrides_, block_, material_, [&](const PropertySheet& s) { return s.HasFloat(p.id); });
    return s ? s->GetFloat(p.id) : fallback;
}

Vector4 ShaderContext::GetVector(PropertyId p, const Vector4& fallback) const {
    auto* s = FirstSheet(overrides_, block_, material_, [&](const PropertySheet& s) { return s.HasVector(p.id); });
    return s ? s->GetVector(p.id) : fallback;
}

Matrix4x4 ShaderContext::GetMatrix(PropertyId p, const Matrix4x4& fallback) const {
    auto* s = FirstSheet(overrides_, block_, material_, [&](const PropertySheet& s) { return s.HasMatrix(p.id); });
    return s ? s->GetMatrix(p.id) : fallback;
}

Texture* ShaderContext::GetTexture(PropertyId p) const {
    auto* s = FirstSheet(overrides_, block_, material_, [&](const PropertySheet& s) { return s.HasTexture(p.id); });
    return s ? s->GetTexture(p.id) : nullptr;
}

Vector4 ShaderContext::GetTextureScaleOffset(PropertyId p) const {
    // Only materials keep a scale and offset per texture.
    return material_ ? material_->properties().GetTextureScaleOffset(p.id) : Vector4(1, 1, 0, 0);
}

const std::vector<Vector4>& ShaderContext::GetVectorArray(PropertyId p) const {
    // An empty array counts as not held. When every sheet fails, the overrides' own array is known
    // to be empty, so it serves as the empty result.
    auto* s = FirstSheet(overrides_, block_, material_, [&](const PropertySheet& s) { return !s.GetVectorArray(p.id).empty(); });
    return s ? s->GetVectorArray(p.id) : overrides_.GetVectorArray(p.id);
}

const std::vector<Matrix4x4>& ShaderContext::GetMatrixArray(PropertyId p) const {
    auto* s = FirstSheet(overrides_, block_, material_, [&](const PropertySheet& s) { return !s.GetMatrixArray(p.id).empty(); });
    return s ? s->GetMatrixArray(p.id) : overrides_.GetMatrixArray(p.id);
}

bool ShaderContext::IsKeywordEnabled(std::string_view keyword) const {
    // Either side can switch a keyword on; a material cannot switch a global one off.
    if (material_ && material_->IsKeywordEnabled(std::string(keyword))) return true;
    return Shader::IsKeywordEnabled(keyword);
}

Color ShaderContext::SampleTexture(const Texture& t, const Vector2& uv, const ShaderFragment& at) {
    const Texture* texture = &t;
    if (!texture->hasTexels()) return Color(1, 1, 1, 1);
    // Uv speed times size is texels per pixel, and the fastest axis picks the level: at width 256
    // a uvDdx.x of 1/64 is 4 texels, so log2 gives level 2. Below one texel the level goes
    // negative; with no movement log2(0) would be minus infinity, so 0 is used.
    float w = float(texture->width()), h = float(texture->height());
    float dx = std::max(std::fabs(at.uvDdx.x * w), std::fabs(at.uvDdx.y * h));
    float dy = std::max(std::fabs(at.uvDdy.x * w), std::fabs(at.uvDdy.y * h));
    float rho = std::max(dx, dy);
    float lod = rho > 0 ? std::log2(rho) : 0.0f;
    return TextureSampler::Sample(*texture, uv.x, uv.y, lod + texture->mipMapBias());
}

Color ShaderContext::SampleLevel(const Texture* texture, const Vector2& uv, float lod) {
    // The level is used as given: the texture's mipMapBias is not added here.
    if (!texture || !texture->hasTexels()) return Color(1, 1, 1, 1);
    return TextureSampler::Sample(*texture, uv.x, uv.y, lod);
}

} // namespace Zemble
