#pragma once
// One blended component of the post stack, looked up on first use and kept: the stack makes a
// component once and holds it, with its values reblended in place, for as long as it lives.
#include "platform/engine/render/VolumeStack.h"

namespace Vesk::Rendering::SRP {

template <class T>
class StackComponent {
public:
    explicit StackComponent(Zemble::VolumeStack& stack) : stack_(stack) {}

    T* get() {
        if (!component_) component_ = stack_.GetComponent<T>();
        return component_;
    }
    Zemble::VolumeStack& stack() const { return stack_; }

private:
    Zemble::VolumeStack& stack_;
    T* component_ = nullptr;
};

} // namespace Vesk::Rendering::SRP
