/*
 * Turns a name into an engine id and counts the lookup.
 */
#include "render/materials/ShaderProperty.h"

#include "platform/engine/assets/Shader.h"

int ShaderProperty::Resolve(const char* name) {
    ++resolved_;
    return Zemble::Shader::PropertyToID(name);
}
