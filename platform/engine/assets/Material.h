#pragma once
// A material: a shader with named property values and enabled keywords.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class Material : public Object {
public:
    static constexpr const char* kAssetType = "Material";
    std::string TypeName() const override { return kAssetType; }

    static Material* Create(Shader* shader);
    // A new material with the source's shader, values and keywords.
    static Material* Create(const Material& source);

    Shader* shader() const { return shader_.get(); }
    void SetShader(Shader* shader) { shader_ = shader; }

    bool HasProperty(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    int GetInt(const std::string& name) const { return int(GetFloat(name)); }
    void SetInt(const std::string& name, int value) { SetFloat(name, float(value)); }
    // Colours and vectors share one table, as four floats.
    Vector4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
    Color GetColor(const std::string& name) const { return Color(GetVector(name)); }
    void SetColor(const std::string& name, const Color& c) { SetVector(name, Vector4(c.r, c.g, c.b, c.a)); }
    Texture* GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Texture* texture) { textures_[name] = Ref<Texture>(texture); }
    std::vector<std::string> GetTexturePropertyNames() const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

protected:
    std::unique_ptr<Object> CloneObject() const override;

private:
    Ref<Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Ref<Texture>> textures_;
    std::set<std::string> keywords_;
};

} // namespace Zemble
