#pragma once
// Runs started tweens every frame on game time (the frame's scaled delta) until they complete
// or are killed. Main thread only.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace Twine::Tweening {

class TweenDriver {
public:
    // Starts advancing the tween from the next frame on; returns it.
    static std::shared_ptr<FloatTweenRunner> Play(std::shared_ptr<FloatTweenRunner> tween);
    // Stops advancing it (its value stays where it is; onComplete does not run).
    static void Kill(const std::shared_ptr<FloatTweenRunner>& tween);
    static size_t RunningCount();
    // Kills every live tween, driven here or by its owner, without completing it (their
    // values stay where they are); the driver lets go of its own. The number killed.
    static size_t KillAll();

private:
    static void Tick();
    struct Running {
        std::vector<std::shared_ptr<FloatTweenRunner>> list;
        std::vector<std::shared_ptr<FloatTweenRunner>> killed;  // during a tick
        bool ticking = false;
        int hookedGeneration = -1;
    };
    static Running& running();
};

} // namespace Twine::Tweening
