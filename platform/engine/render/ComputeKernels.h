#pragma once
// The kernels behind compute shaders: C++ functions registered by shader and kernel name
// with their thread-group size. A dispatch runs the function once per thread group. A kernel
// registered as group-independent (no group reads what another group writes, except through
// atomics) may have its groups run on the job workers.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/render/ComputeKernelContext.h"

namespace Zemble {

using ComputeKernelFunction = std::function<void(const ComputeKernelContext&)>;

struct ComputeKernel {
    ComputeKernelFunction function;
    UInt3 threadGroupSize{1, 1, 1};
    bool groupIndependent = false;
};

class ComputeKernels {
public:
    // Replaces an earlier registration of the same names. Raises ArgumentException for an
    // empty name, a null function or a zero group size.
    static void Register(const std::string& shader, const std::string& kernel, UInt3 threadGroupSize, ComputeKernelFunction function,
                         bool groupIndependent = false);
    static void Unregister(const std::string& shader, const std::string& kernel);
    // Null when nothing is registered under these names.
    static const ComputeKernel* Find(const std::string& shader, const std::string& kernel);
    static bool IsRegistered(const std::string& shader, const std::string& kernel) { return Find(shader, kernel) != nullptr; }

private:
    static std::map<std::pair<std::string, std::string>, ComputeKernel>& Table();
};

} // namespace Zemble
