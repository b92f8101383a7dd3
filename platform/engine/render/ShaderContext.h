#pragma once
// The values one draw's shader parts read: those the draw itself sets (a blit's "_MainTex"),
// then the property block's, the material's and the globals', in that order; the keywords of
// the material and the globals; the matrices; and texture sampling.
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/assets/PropertySheet.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/ShaderProgram.h"

namespace Zemble {

class Material;
class MaterialPropertyBlock;
class Texture;

class ShaderContext {
public:
    ShaderContext(const Material* material, const MaterialPropertyBlock* block) : material_(material), block_(block) {}

    const Material* material() const { return material_; }
    // Values the draw sets over everything else.
    PropertySheet& overrides() { return overrides_; }

    bool Has(PropertyId p) const;
    float GetFloat(PropertyId p, float fallback = 0.0f) const;
    Vector4 GetVector(PropertyId p, const Vector4& fallback = Vector4()) const;
    Color GetColor(PropertyId p, const Color& fallback) const { return Color(GetVector(p, Vector4(fallback.r, fallback.g, fallback.b, fallback.a))); }
    Matrix4x4 GetMatrix(PropertyId p, const Matrix4x4& fallback = Matrix4x4::identity) const;
    Texture* GetTexture(PropertyId p) const;
    // Scale in xy, offset in zw: (1, 1, 0, 0) unless set.
    Vector4 GetTextureScaleOffset(PropertyId p) const;
    // Empty when no one holds the array.
    const std::vector<Vector4>& GetVectorArray(PropertyId p) const;
    const std::vector<Matrix4x4>& GetMatrixArray(PropertyId p) const;
    // On in the material or globally.
    bool IsKeywordEnabled(std::string_view keyword) const;

    // The draw's matrices and where the camera is.
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    Matrix4x4 viewProjection = Matrix4x4::identity;
    Vector3 cameraPosition;
    // Depth 1 is near (the reversed depth buffer) rather than far.
    bool reversedZ = false;

    // The texture's filter and wrap modes at the mip level the fragment's uv speed asks for;
    // a null texture reads white.
    static Color Sample(const Texture* texture, const Vector2& uv, const ShaderFragment& at) {
        return texture ? SampleTexture(*texture, uv, at) : Color(1, 1, 1, 1);
    }
    static Color SampleLevel(const Texture* texture, const Vector2& uv, float lod);
    static Color SampleTexture(const Texture& texture, const Vector2& uv, const ShaderFragment& at);

private:
    const Material* material_;
    const MaterialPropertyBlock* block_;
    PropertySheet overrides_;
};

} // namespace Zemble
