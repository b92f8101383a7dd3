#pragma once
// The current target of an actor, read by its triggers when an animation event fires.
namespace Zemble {
class Transform;
}

namespace Takrel {

class IActorTarget {
public:
    virtual ~IActorTarget() = default;
    virtual Zemble::Transform* Target() const = 0;
};

} // namespace Takrel
