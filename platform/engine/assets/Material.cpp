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
    material->shader_ = source.shader_;
    material->floats_ = source.floats_;
    material->vectors_ = source.vectors_;
    material->textures_ = source.textures_;
    material->keywords_ = source.keywords_;
    material->SetName(source.name());
    return material;
}

std::unique_ptr<Object> Material::CloneObject() const {
    auto copy = std::make_unique<Material>();
    copy->shader_ = shader_;
    copy->floats_ = floats_;
    copy->vectors_ = vectors_;
    copy->textures_ = textures_;
    copy->keywords_ = keywords_;
    copy->SetName(name());
    return copy;
}

bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4() : it->second;
}

Texture* Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> names;
    for (const auto& [name, texture] : textures_) names.push_back(name);
    return names;
}

} // namespace Zemble
