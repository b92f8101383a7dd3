#pragma once
// AnimationPhase: the frame's animation pass (after Update and coroutines, before LateUpdate):
// every live Animator, legacy Animation and ParticleSystem advances by the frame's deltaTime,
// in the order they became live.
#include <functional>

namespace Zemble {

class AnimationPhase {
public:
    // `tick` is called with the frame's deltaTime while the handle is held.
    static int Join(std::function<void(float)> tick);
    static void Leave(int handle);
};

} // namespace Zemble
