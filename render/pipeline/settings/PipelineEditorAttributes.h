#pragma once
// Annotations of the settings' fields for the settings editor; the running game gives them no
// behaviour.
#include <string>

#include "platform/engine/core/PropertyAttribute.h"

namespace Vesk::Rendering::SRP {

// A MinMaxFloat shown as a range slider within min and max.
class MinMaxFloatAttribute : public Zemble::PropertyAttribute {
public:
    MinMaxFloatAttribute(float minValue, float maxValue, std::string labelText)
        : min(minValue), max(maxValue), label(std::move(labelText)) {}
    float min;
    float max;
    std::string label;
};

// An int32 shown as rendering-layer names.
class RenderingLayerMaskAtrribute : public Zemble::PropertyAttribute {};
// An int32 shown as asset-mask names.
class AssetMaskAtrribute : public Zemble::PropertyAttribute {};
// An enum shown as a multi-choice flag field.
class EnumMultiAttribute : public Zemble::PropertyAttribute {};
// A field shown read-only.
class NoneEditAttribute : public Zemble::PropertyAttribute {};

} // namespace Vesk::Rendering::SRP
