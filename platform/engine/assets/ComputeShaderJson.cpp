/*
 * Turns bundle JSON text into a new ComputeShader in one pass, checking each value before using
 * it. The first bad value sets the error and returns null, so the shader is created only once
 * everything has passed.
 */
#include "platform/engine/assets/ComputeShaderJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "platform/engine/assets/ComputeShader.h"

namespace Zemble {

ComputeShader* ComputeShaderJson::Read(std::string_view text, const std::string& fallbackName, std::string& error) {
    using json = nlohmann::json;
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below treats like a non-object.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "compute shader JSON is not an object";
        return nullptr;
    }
    std::string name = fallbackName;
    if (auto n = doc.find("name"); n != doc.end()) {
        if (!n->is_string()) {
            error = "compute shader name must be a string";
            return nullptr;
        }
        name = n->get<std::string>();
    }
    // Stays empty when the document has no kernels entry, which is not an error; otherwise it
    // keeps the list's order.
    std::vector<std::string> kernels;
    if (auto k = doc.find("kernels"); k != doc.end()) {
        if (!k->is_array()) {
            error = "compute shader kernels must be a list of names";
            return nullptr;
        }
        for (const json& kernel : *k) {
            if (!kernel.is_string() || kernel.get_ref<const std::string&>().empty()) {
                error = "a kernel name must be a non-empty string";
                return nullptr;
            }
            const std::string& kernelName = kernel.get_ref<const std::string&>();
            if (std::find(kernels.begin(), kernels.end(), kernelName) != kernels.end()) {
                error = "kernel \"" + kernelName + "\" is listed twice";
                return nullptr;
            }
            kernels.push_back(kernelName);
        }
    }
    return Object::Create<ComputeShader>(std::move(name), std::move(kernels));
}

} // namespace Zemble
