#pragma once
// Reads a compute shader's description from its bundle JSON:
//   {"name": "Hidden/CullBoxes", "kernels": ["CSCull", "CSClear"]}
// The name is optional; kernel names must be non-empty strings, each once.
#include <string>
#include <string_view>

namespace Zemble {

class ComputeShader;

class ComputeShaderJson {
public:
    // A new compute shader (name from the JSON, else `fallbackName`), or null with `error` set.
    static ComputeShader* Read(std::string_view text, const std::string& fallbackName, std::string& error);
};

} // namespace Zemble
