#pragma once
// Per-draw property values that override the material's: the same kinds as a material, plus
// the spherical-harmonics arrays of light probes.
#include <span>
#include <string>
#include <vector>

#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/assets/PropertySheet.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/SphericalHarmonicsL2.h"

namespace Zemble {

class MaterialPropertyBlock {
public:
    bool isEmpty() const { return sheet_.empty(); }
    void Clear() { sheet_.Clear(); }
    bool HasProperty(PropertyId p) const { return sheet_.Has(p); }

    void SetFloat(PropertyId p, float v) { sheet_.SetFloat(p, v); }
    void SetInt(PropertyId p, int v) { sheet_.SetInt(p, v); }
    void SetVector(PropertyId p, const Vector4& v) { sheet_.SetVector(p, v); }
    void SetColor(PropertyId p, const Color& c) { sheet_.SetVector(p, Vector4(c.r, c.g, c.b, c.a)); }
    void SetMatrix(PropertyId p, const Matrix4x4& m) { sheet_.SetMatrix(p, m); }
    void SetTexture(PropertyId p, Texture* t) { sheet_.SetTexture(p, t); }
    void SetFloatArray(PropertyId p, std::vector<float> v) { sheet_.SetFloatArray(p, std::move(v)); }
    void SetVectorArray(PropertyId p, std::vector<Vector4> v) { sheet_.SetVectorArray(p, std::move(v)); }
    void SetMatrixArray(PropertyId p, std::vector<Matrix4x4> v) { sheet_.SetMatrixArray(p, std::move(v)); }
    void SetBuffer(PropertyId p, ComputeBuffer* b) { sheet_.SetBuffer(p, b); }
    void SetConstantBuffer(PropertyId p, ComputeBuffer* b, int offset, int size) { sheet_.SetConstantBuffer(p, b, offset, size); }

    float GetFloat(PropertyId p) const { return sheet_.GetFloat(p); }
    int GetInt(PropertyId p) const { return sheet_.GetInt(p); }
    Vector4 GetVector(PropertyId p) const { return sheet_.GetVector(p); }
    Color GetColor(PropertyId p) const { return Color(sheet_.GetVector(p)); }
    Matrix4x4 GetMatrix(PropertyId p) const { return sheet_.GetMatrix(p); }
    Texture* GetTexture(PropertyId p) const { return sheet_.GetTexture(p); }
    const std::vector<float>& GetFloatArray(PropertyId p) const { return sheet_.GetFloatArray(p); }
    const std::vector<Vector4>& GetVectorArray(PropertyId p) const { return sheet_.GetVectorArray(p); }
    const std::vector<Matrix4x4>& GetMatrixArray(PropertyId p) const { return sheet_.GetMatrixArray(p); }
    ComputeBuffer* GetBuffer(PropertyId p) const { return sheet_.GetBuffer(p); }

    // Fills the seven probe arrays ("zemble_SHAr" .. "zemble_SHC") from the coefficient sets,
    // one element per instance, starting at destStart. Ranges are checked.
    void CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> lightProbes, int sourceStart = 0, int destStart = 0, int count = -1);
    static const char* const kSHArrayNames[7];
    // One probe as the seven vectors of the same names (the per-draw form, not arrays).
    void SetSHCoefficients(const SphericalHarmonicsL2& probe);

    const PropertySheet& properties() const { return sheet_; }

private:
    PropertySheet sheet_;
};

} // namespace Zemble
