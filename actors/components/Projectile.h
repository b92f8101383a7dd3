#pragma once
// A flying projectile launched from a caster toward a target; the kinds fly one object or a
// volley. The hit callback comes on arrival (the first landing for a volley), then the
// complete callback.
#include <functional>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class Transform;
}

namespace Takrel {

class Projectile : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Projectile, Zemble::ScriptBehaviour)
public:
    using Callback = std::function<void()>;

    virtual void Play(const Zemble::Vector3& scale, Zemble::Transform* target, int layer, Callback hitCallback,
                      Callback completeCallback) = 0;
};

} // namespace Takrel
