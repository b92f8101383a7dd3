#pragma once
// A compute shader as an asset: a name and its kernels, with the parameters bound to them.
// Kernels run as registered C++ functions (the render layer's ComputeKernels); this asset
// only names them and holds what they are given: buffers and textures per kernel, constants
// for the whole shader, as a GPU keeps them between dispatches.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class ComputeShader : public Object {
public:
    static constexpr const char* kAssetType = "ComputeShader";
    std::string TypeName() const override { return kAssetType; }

    ComputeShader() = default;
    ComputeShader(std::string name, std::vector<std::string> kernels);

    // Index of a kernel; ArgumentException when the shader has no kernel of that name.
    int FindKernel(const std::string& name) const;
    bool HasKernel(const std::string& name) const;
    int kernelCount() const { return int(kernels_.size()); }
    const std::vector<std::string>& kernelNames() const { return kernels_; }
    // IndexOutOfRangeException outside [0, kernelCount).
    const std::string& KernelName(int kernelIndex) const;
    // The registered kernel's thread-group size; 1 x 1 x 1 while nothing is registered.
    void GetKernelThreadGroupSizes(int kernelIndex, uint32_t& x, uint32_t& y, uint32_t& z) const;
    // Set by the kernel registry: the group size of (shader name, kernel name), false if none.
    using GroupSizeLookup = std::function<bool(const std::string& shader, const std::string& kernel, uint32_t size[3])>;
    static void SetGroupSizeLookup(GroupSizeLookup lookup);

    struct TextureBinding {
        Ref<Texture> texture;
        int mip = 0;
    };
    struct KernelBindings {
        std::map<int, Ref<ComputeBuffer>> buffers;
        std::map<int, TextureBinding> textures;
    };
    // Bindings; a kernel index outside the shader raises IndexOutOfRangeException, a null
    // resource ArgumentNullException, a negative mip ArgumentException.
    void SetBuffer(int kernelIndex, int nameId, ComputeBuffer* buffer);
    void SetTexture(int kernelIndex, int nameId, Texture* texture, int mipLevel = 0);
    void SetFloat(int nameId, float value) { floats_[nameId] = value; }
    void SetInt(int nameId, int value) { ints_[nameId] = value; }
    void SetVector(int nameId, const Vector4& value) { vectors_[nameId] = value; }
    void SetMatrix(int nameId, const Matrix4x4& value) { matrices_[nameId] = value; }
    void SetVectorArray(int nameId, std::vector<Vector4> values) { vectorArrays_[nameId] = std::move(values); }
    const KernelBindings& bindings(int kernelIndex) const;
    const std::map<int, float>& floats() const { return floats_; }
    const std::map<int, int>& ints() const { return ints_; }
    const std::map<int, Vector4>& vectors() const { return vectors_; }
    const std::map<int, Matrix4x4>& matrices() const { return matrices_; }
    const std::map<int, std::vector<Vector4>>& vectorArrays() const { return vectorArrays_; }

private:
    void CheckKernel(int kernelIndex) const;

    std::vector<std::string> kernels_;
    std::vector<KernelBindings> bindings_;
    std::map<int, float> floats_;
    std::map<int, int> ints_;
    std::map<int, Vector4> vectors_;
    std::map<int, Matrix4x4> matrices_;
    std::map<int, std::vector<Vector4>> vectorArrays_;
};

} // namespace Zemble
