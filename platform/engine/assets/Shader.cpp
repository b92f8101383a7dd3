#include "platform/engine/assets/Shader.h"

namespace Zemble {

Shader* Shader::Find(std::string_view name) {
    for (Object* o : Object::AllObjects()) {
        auto* shader = dynamic_cast<Shader*>(o);
        if (shader && shader->IsAlive() && shader->name() == name) return shader;
    }
    return nullptr;
}

Shader* Shader::Create(std::string name) {
    auto* shader = Object::Create<Shader>();
    shader->SetName(std::move(name));
    return shader;
}

} // namespace Zemble
