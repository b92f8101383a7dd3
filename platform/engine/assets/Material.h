#pragma once
// A material: a shader with property values (keyed by property id; names are interned) and
// enabled keywords, a render queue and an instancing switch.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/DrawSelectionEpoch.h"
#include "platform/engine/assets/PropertySheet.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class Material : public Object {
public:
    static constexpr const char* kAssetType = "Material";
    std::string TypeName() const override { return kAssetType; }

    static Material* Create(Shader* shader);
    // A new material with the source's shader, values, keywords, queue and instancing.
    static Material* Create(const Material& source);
    ~Material() override;

    Shader* shader() const { return shader_.get(); }
    void SetShader(Shader* shader) {
        shader_ = shader;
        DrawSelectionEpoch::Advance();
    }

    // True when the shader declares the property or the material holds a value for it.
    bool HasProperty(PropertyId p) const;
    float GetFloat(PropertyId p) const { return sheet_.GetFloat(p); }
    void SetFloat(PropertyId p, float value) { sheet_.SetFloat(p, value); }
    int GetInt(PropertyId p) const { return sheet_.GetInt(p); }
    void SetInt(PropertyId p, int value) { sheet_.SetInt(p, value); }
    // Colours and vectors share one table, as four floats.
    Vector4 GetVector(PropertyId p) const { return sheet_.GetVector(p); }
    void SetVector(PropertyId p, const Vector4& value) { sheet_.SetVector(p, value); }
    Color GetColor(PropertyId p) const { return Color(GetVector(p)); }
    void SetColor(PropertyId p, const Color& c) { SetVector(p, Vector4(c.r, c.g, c.b, c.a)); }
    Matrix4x4 GetMatrix(PropertyId p) const { return sheet_.GetMatrix(p); }
    void SetMatrix(PropertyId p, const Matrix4x4& m) { sheet_.SetMatrix(p, m); }
    Texture* GetTexture(PropertyId p) const { return sheet_.GetTexture(p); }
    void SetTexture(PropertyId p, Texture* texture) { sheet_.SetTexture(p, texture); }
    Vector2 GetTextureScale(PropertyId p) const;
    void SetTextureScale(PropertyId p, const Vector2& scale);
    Vector2 GetTextureOffset(PropertyId p) const;
    void SetTextureOffset(PropertyId p, const Vector2& offset);
    std::vector<std::string> GetTexturePropertyNames() const;
    void SetFloatArray(PropertyId p, std::vector<float> v) { sheet_.SetFloatArray(p, std::move(v)); }
    const std::vector<float>& GetFloatArray(PropertyId p) const { return sheet_.GetFloatArray(p); }
    void SetVectorArray(PropertyId p, std::vector<Vector4> v) { sheet_.SetVectorArray(p, std::move(v)); }
    const std::vector<Vector4>& GetVectorArray(PropertyId p) const { return sheet_.GetVectorArray(p); }
    void SetMatrixArray(PropertyId p, std::vector<Matrix4x4> v) { sheet_.SetMatrixArray(p, std::move(v)); }
    const std::vector<Matrix4x4>& GetMatrixArray(PropertyId p) const { return sheet_.GetMatrixArray(p); }
    void SetBuffer(PropertyId p, ComputeBuffer* buffer) { sheet_.SetBuffer(p, buffer); }
    ComputeBuffer* GetBuffer(PropertyId p) const { return sheet_.GetBuffer(p); }
    void SetConstantBuffer(PropertyId p, ComputeBuffer* buffer, int offset, int size) { sheet_.SetConstantBuffer(p, buffer, offset, size); }
    const PropertySheet& properties() const { return sheet_; }

    // Looked up by view: switching a keyword every frame makes no string.
    void EnableKeyword(std::string_view keyword) {
        if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
    }
    void DisableKeyword(std::string_view keyword) {
        if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
    // Replaces the enabled keywords with the list's.
    void SetShaderKeywords(const std::vector<std::string>& keywords) { keywords_ = {keywords.begin(), keywords.end()}; }

    // The shader's queue unless set (-1 gives the shader's back); inline, as draw selection
    // reads it for every renderer it looks at.
    int renderQueue() const {
        if (renderQueue_ >= 0) return renderQueue_;
        return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
    }
    void SetRenderQueue(int queue) {
        if (renderQueue_ != queue) DrawSelectionEpoch::Advance();
        renderQueue_ = queue;
    }
    bool enableInstancing() const { return enableInstancing_; }
    void SetEnableInstancing(bool on) { enableInstancing_ = on; }
    // The shader's passes (0 without a shader).
    int passCount() const { return shader_ ? shader_->passCount() : 0; }
    int FindPass(std::string_view name) const { return shader_ ? shader_->FindPass(name) : -1; }
    std::string GetPassName(int pass) const;

protected:
    std::unique_ptr<Object> CloneObject() const override;

private:
    void CopyFrom(const Material& source);

    Ref<Shader> shader_;
    PropertySheet sheet_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = -1;
    bool enableInstancing_ = false;
};

} // namespace Zemble
