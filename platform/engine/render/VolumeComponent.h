#pragma once
// VolumeComponent: one group of volume settings (a subclass per effect), with an active
// flag and the parameters its constructor registers, in a fixed order.
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/engine/render/VolumeParameter.h"

namespace Zemble {

class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;

    bool active = true;
    const std::vector<VolumeParameterBase*>& parameters() const { return parameters_; }
    // Switches every parameter's override on or off.
    void SetAllOverridesTo(bool state) {
        for (VolumeParameterBase* p : parameters_) p->overrideState = state;
    }

protected:
    void Register(std::initializer_list<VolumeParameterBase*> parameters) {
        parameters_.insert(parameters_.end(), parameters.begin(), parameters.end());
    }

private:
    std::vector<VolumeParameterBase*> parameters_;
};

} // namespace Zemble
