/*
 * Makes and copies materials and reads or changes the texture scale and offset kept in their
 * property sheet. Copying into a material or destroying one advances DrawSelectionEpoch, so that
 * what draw selection kept no longer stands.
 */
#include "platform/engine/assets/Material.h"

namespace Zemble {

Material* Material::Create(Shader* shader) {
    auto* material = Object::Create<Material>();
    material->shader_ = shader;
    if (shader) material->SetName(shader->name());
    return material;
}

Material* Material::Create(const Material& source) {
    auto* material = Object::Create<Material>();
    material->CopyFrom(source);
    return material;
}

Material::~Material() { DrawSelectionEpoch::Advance(); }

// A new member must be added here too, since both Create from a source and CloneObject copy
// through it.
void Material::CopyFrom(const Material& source) {
    DrawSelectionEpoch::Advance();
    shader_ = source.shader_;
    sheet_ = source.sheet_;
    keywords_ = source.keywords_;
    renderQueue_ = source.renderQueue_;
    enableInstancing_ = source.enableInstancing_;
    SetName(source.name());
}

std::unique_ptr<Object> Material::CloneObject() const {
    auto copy = std::make_unique<Material>();
    copy->CopyFrom(*this);
    return copy;
}

bool Material::HasProperty(PropertyId p) const { return (shader_ && shader_->HasProperty(p)) || sheet_.Has(p); }

Vector2 Material::GetTextureScale(PropertyId p) const {
    Vector4 st = sheet_.GetTextureScaleOffset(p);
    return Vector2(st.x, st.y);
}

// Scale is in x and y, offset in z and w, so each setter reads the stored vector and writes the
// other half back: (1, 1, 0.5, 0) with scale (2, 2) becomes (2, 2, 0.5, 0).
void Material::SetTextureScale(PropertyId p, const Vector2& scale) {
    Vector4 st = sheet_.GetTextureScaleOffset(p);
    sheet_.SetTextureScaleOffset(p, Vector4(scale.x, scale.y, st.z, st.w));
}

Vector2 Material::GetTextureOffset(PropertyId p) const {
    Vector4 st = sheet_.GetTextureScaleOffset(p);
    return Vector2(st.z, st.w);
}

void Material::SetTextureOffset(PropertyId p, const Vector2& offset) {
    Vector4 st = sheet_.GetTextureScaleOffset(p);
    sheet_.SetTextureScaleOffset(p, Vector4(st.x, st.y, offset.x, offset.y));
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> names;
    // Lists just the textures the sheet holds; a property that is only declared by the shader is
    // left out.
    for (const auto& [id, texture] : sheet_.textures()) names.push_back(Shader::PropertyName(id));
    return names;
}

std::string Material::GetPassName(int pass) const {
    const ShaderPass* p = shader_ ? shader_->GetPass(pass) : nullptr;
    return p ? p->name : std::string();
}

} // namespace Zemble
