#pragma once
// A font asset: a name the text renderer resolves, and the font file's bytes when packed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

class Font : public Object {
public:
    static constexpr const char* kAssetType = "Font";
    Font() = default;
    Font(std::string name, std::vector<uint8_t> data) : data_(std::move(data)) { SetName(std::move(name)); }
    std::string TypeName() const override { return kAssetType; }
    const std::vector<uint8_t>& data() const { return data_; }

private:
    std::vector<uint8_t> data_;
};

} // namespace Zemble
