/*
 * Resolves what a kernel asks for by property id. Buffers and textures come from the bindings of
 * the context's own kernel, while floats, ints, vectors, matrices and vector arrays come from
 * tables on the shader itself. The context holds only pointers to both, so the shader must outlive
 * it.
 */
#include "platform/engine/render/ComputeKernelContext.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {
// Does not return, so the lookups below may dereference their iterator straight after the check.
[[noreturn]] void Unbound(const char* what, int id) { throw ArgumentException(std::string(what) + " " + PropertyId::NameOf(id) + " is not bound"); }
} // namespace

ComputeBufferView ComputeKernelContext::Buffer(PropertyId id) const {
    auto it = bindings_->buffers.find(id);
    // An entry holding a null buffer counts as unbound too, so no view is made over null.
    if (it == bindings_->buffers.end() || !it->second) Unbound("buffer", id);
    return ComputeBufferView(it->second.get());
}

ComputeTextureView ComputeKernelContext::Texture(PropertyId id) const {
    auto it = bindings_->textures.find(id);
    if (it == bindings_->textures.end() || !it->second.texture) Unbound("texture", id);
    return ComputeTextureView(it->second.texture.get(), it->second.mip);
}

float ComputeKernelContext::Float(PropertyId id) const {
    auto it = shader_->floats().find(id);
    if (it == shader_->floats().end()) Unbound("float", id);
    return it->second;
}

int ComputeKernelContext::Int(PropertyId id) const {
    auto it = shader_->ints().find(id);
    if (it == shader_->ints().end()) Unbound("int", id);
    return it->second;
}

int ComputeKernelContext::IntOr(PropertyId id, int fallback) const {
    // A set value wins even when it is 0: with fallback 1 and a stored 0 the result is 0.
    auto it = shader_->ints().find(id);
    return it == shader_->ints().end() ? fallback : it->second;
}

Vector4 ComputeKernelContext::Vector(PropertyId id) const {
    auto it = shader_->vectors().find(id);
    if (it == shader_->vectors().end()) Unbound("vector", id);
    return it->second;
}

Matrix4x4 ComputeKernelContext::Matrix(PropertyId id) const {
    auto it = shader_->matrices().find(id);
    if (it == shader_->matrices().end()) Unbound("matrix", id);
    return it->second;
}

// The reference points into the shader's table, so it must not be kept beyond that entry's life.
const std::vector<Vector4>& ComputeKernelContext::VectorArray(PropertyId id) const {
    auto it = shader_->vectorArrays().find(id);
    if (it == shader_->vectorArrays().end()) Unbound("vector array", id);
    return it->second;
}

} // namespace Zemble
