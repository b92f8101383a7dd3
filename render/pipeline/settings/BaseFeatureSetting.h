#pragma once
// The part of every per-feature settings object that the switches read: the designer's enable
// flag and the name it was registered under. The features' own settings derive from it.
#include <string>

#include <nlohmann/json.hpp>

namespace Vesk::Rendering::SRP {

class BaseFeatureSetting {
public:
    virtual ~BaseFeatureSetting() = default;
    bool enable = false;
    std::string featureName;
};

} // namespace Vesk::Rendering::SRP
