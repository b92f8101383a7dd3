#pragma once
// VolumeComponent: one group of volume settings (a subclass per effect), with an active
// flag and the parameters its constructor registers, in a fixed order.
#include <atomic>
#include <cstddef>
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

    // A small number per component type, made on first use: stacks keep their components in a
    // flat table by it instead of hashing type names on every look-up.
    template <class T>
    static size_t TypeId() {
        static const size_t id = nextTypeId_.fetch_add(1, std::memory_order_relaxed);
        return id;
    }
    // Makes a component of one type with its defaults.
    using Maker = std::unique_ptr<VolumeComponent> (*)();
    template <class T>
    static std::unique_ptr<VolumeComponent> Make() {
        return std::unique_ptr<VolumeComponent>(new T());
    }

    bool active = true;
    const std::vector<VolumeParameterBase*>& parameters() const { return parameters_; }
    // Switches every parameter's override on or off.
    void SetAllOverridesTo(bool state) {
        for (VolumeParameterBase* p : parameters_) p->overrideState = state;
    }

protected:
    void Register(std::initializer_list<VolumeParameterBase*> parameters) {
        // One by one: GCC's optimiser takes a range insert into the empty list for a copy into
        // a region of size 0 and warns falsely.
        parameters_.reserve(parameters_.size() + parameters.size());
        for (VolumeParameterBase* p : parameters) parameters_.push_back(p);
    }

private:
    static inline std::atomic<size_t> nextTypeId_{0};
    std::vector<VolumeParameterBase*> parameters_;
};

} // namespace Zemble
