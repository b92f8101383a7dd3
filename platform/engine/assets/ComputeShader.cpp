/*
 * Resolves kernel names to indices and stores the buffers and textures bound to each kernel.
 * Callers get an index from FindKernel and pass it to the other methods, which run it through
 * CheckKernel before touching a vector. Thread-group sizes come from one lookup function shared by
 * all shaders.
 */
#include "platform/engine/assets/ComputeShader.h"

#include <algorithm>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {
// A static inside the function is built on first use, so the lookup can be set during start-up
// whatever order source files are initialised in.
ComputeShader::GroupSizeLookup& Lookup() {
    static ComputeShader::GroupSizeLookup lookup;
    return lookup;
}
} // namespace

ComputeShader::ComputeShader(std::string name, std::vector<std::string> kernels) : kernels_(std::move(kernels)) {
    SetName(std::move(name));
    // One bindings slot per kernel, so a single CheckKernel covers both vectors. Code that changes
    // kernels_ must resize bindings_ too.
    bindings_.resize(kernels_.size());
}

int ComputeShader::FindKernel(const std::string& name) const {
    // If a name occurs twice, the first index is returned and the later kernel can be reached only
    // by number.
    auto it = std::find(kernels_.begin(), kernels_.end(), name);
    if (it == kernels_.end()) throw ArgumentException("Kernel '" + name + "' not found in compute shader '" + this->name() + "'");
    return int(it - kernels_.begin());
}

bool ComputeShader::HasKernel(const std::string& name) const { return std::find(kernels_.begin(), kernels_.end(), name) != kernels_.end(); }

void ComputeShader::CheckKernel(int kernelIndex) const {
    if (kernelIndex < 0 || kernelIndex >= int(kernels_.size()))
        throw IndexOutOfRangeException("Kernel index " + std::to_string(kernelIndex) + " is out of range for compute shader '" + name() + "'");
}

const std::string& ComputeShader::KernelName(int kernelIndex) const {
    CheckKernel(kernelIndex);
    return kernels_[size_t(kernelIndex)];
}

void ComputeShader::GetKernelThreadGroupSizes(int kernelIndex, uint32_t& x, uint32_t& y, uint32_t& z) const {
    CheckKernel(kernelIndex);
    uint32_t size[3] = {1, 1, 1};
    // Sizes are reset after a failed lookup because it may have written some of them before
    // returning false.
    if (Lookup() && !Lookup()(name(), kernels_[size_t(kernelIndex)], size)) size[0] = size[1] = size[2] = 1;
    x = size[0], y = size[1], z = size[2];
}

void ComputeShader::SetGroupSizeLookup(GroupSizeLookup lookup) { Lookup() = std::move(lookup); }

void ComputeShader::SetBuffer(int kernelIndex, int nameId, ComputeBuffer* buffer) {
    CheckKernel(kernelIndex);
    if (!buffer) throw ArgumentNullException("ComputeShader.SetBuffer: buffer is null");
    // Binding again under the same nameId replaces the earlier buffer for this kernel only.
    bindings_[size_t(kernelIndex)].buffers[nameId] = buffer;
}

void ComputeShader::SetTexture(int kernelIndex, int nameId, Texture* texture, int mipLevel) {
    CheckKernel(kernelIndex);
    if (!texture) throw ArgumentNullException("ComputeShader.SetTexture: texture is null");
    if (mipLevel < 0) throw ArgumentException("ComputeShader.SetTexture: mip level must not be negative");
    // Texture and mip are stored together, so rebinding without a mip level goes back to 0.
    bindings_[size_t(kernelIndex)].textures[nameId] = TextureBinding{texture, mipLevel};
}

const ComputeShader::KernelBindings& ComputeShader::bindings(int kernelIndex) const {
    CheckKernel(kernelIndex);
    return bindings_[size_t(kernelIndex)];
}

} // namespace Zemble
