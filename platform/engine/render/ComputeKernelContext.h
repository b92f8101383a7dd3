#pragma once
// What one thread group of a kernel is given: its group id, the group count and its
// thread-group size, and the shader's bindings for the kernel. The kernel loops over its own
// threads, so group-shared memory is a local array of the function. Asking for a name that
// is not bound raises ArgumentException.
#include <cstdint>
#include <string>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/render/ComputeBufferView.h"
#include "platform/engine/render/ComputeTextureView.h"

namespace Zemble {

struct UInt3 {
    uint32_t x = 0, y = 0, z = 0;
};

class ComputeKernelContext {
public:
    ComputeKernelContext(const ComputeShader& shader, int kernelIndex, UInt3 groupCount, UInt3 threads)
        : groupCount(groupCount), threads(threads), shader_(&shader), bindings_(&shader.bindings(kernelIndex)) {}

    UInt3 groupId;
    UInt3 groupCount;
    UInt3 threads;  // the thread-group size

    ComputeBufferView Buffer(PropertyId id) const;
    ComputeTextureView Texture(PropertyId id) const;
    float Float(PropertyId id) const;
    int Int(PropertyId id) const;
    // The int, or `fallback` while nothing is set under the name (optional switches).
    int IntOr(PropertyId id, int fallback) const;
    Vector4 Vector(PropertyId id) const;
    Matrix4x4 Matrix(PropertyId id) const;
    const std::vector<Vector4>& VectorArray(PropertyId id) const;

private:
    const ComputeShader* shader_;
    const ComputeShader::KernelBindings* bindings_;
};

} // namespace Zemble
