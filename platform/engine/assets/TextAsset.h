#pragma once
// A text or binary file packed as an asset (scripts, tables, configuration).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

class TextAsset : public Object {
public:
    static constexpr const char* kAssetType = "TextAsset";
    TextAsset() = default;
    explicit TextAsset(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::string TypeName() const override { return kAssetType; }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace Zemble
