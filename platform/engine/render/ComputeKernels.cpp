/*
 * Keeps one process-wide table from shader and kernel name to the function behind the kernel.
 * Registering also gives ComputeShader a callback that reads the same table, so group sizes follow
 * the registrations.
 */
#include "platform/engine/render/ComputeKernels.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

std::map<std::pair<std::string, std::string>, ComputeKernel>& ComputeKernels::Table() {
    static std::map<std::pair<std::string, std::string>, ComputeKernel> table;
    return table;
}

void ComputeKernels::Register(const std::string& shader, const std::string& kernel, UInt3 threadGroupSize, ComputeKernelFunction function,
                              bool groupIndependent) {
    // The checks run before the table is touched, so a refused call leaves an earlier registration
    // in place.
    if (shader.empty() || kernel.empty()) throw ArgumentException("ComputeKernels.Register: shader and kernel names must not be empty");
    if (!function) throw ArgumentNullException("ComputeKernels.Register: kernel function is null");
    if (threadGroupSize.x == 0 || threadGroupSize.y == 0 || threadGroupSize.z == 0)
        throw ArgumentException("ComputeKernels.Register: thread-group size must be at least 1 in every dimension");
    Table()[{shader, kernel}] = ComputeKernel{std::move(function), threadGroupSize, groupIndependent};
    // Compute shaders answer their group sizes from here.
    ComputeShader::SetGroupSizeLookup([](const std::string& s, const std::string& k, uint32_t size[3]) {
        // Searched at each call, so later changes to the table are seen; for unknown names `size`
        // stays unwritten.
        const ComputeKernel* found = Find(s, k);
        if (!found) return false;
        size[0] = found->threadGroupSize.x, size[1] = found->threadGroupSize.y, size[2] = found->threadGroupSize.z;
        return true;
    });
}

void ComputeKernels::Unregister(const std::string& shader, const std::string& kernel) { Table().erase({shader, kernel}); }

// The pointer stays valid while other kernels are added, but not once this one is unregistered.
const ComputeKernel* ComputeKernels::Find(const std::string& shader, const std::string& kernel) {
    auto it = Table().find({shader, kernel});
    return it == Table().end() ? nullptr : &it->second;
}

} // namespace Zemble
