#pragma once
// After a call into a script anything may be gone, the caller first. A component takes a check
// before such a call and asks it before it touches its own members again:
//
//   Zemble::AliveCheck alive(this);
//   onArrive();
//   if (!alive) return;
//
// It reads dead once the object is destroyed (DestroyImmediate on it or on a game object above
// it, or Destroy's end-of-frame step), as every handle does; its own OnDisable and OnDestroy
// still see it alive. Its storage lasts until the outermost call into a script has returned
// (ScriptCallScope), so host frames between script calls read no freed memory; the caller of
// the outermost call must ask before it touches itself. One given to Destroy lives until the
// end of the frame and may finish what it does.
#include <memory>
#include <utility>

#include "platform/engine/core/Object.h"

namespace Zemble {

class AliveCheck {
public:
    explicit AliveCheck(const Object* self) : life_(self ? self->life() : nullptr) {}
    bool Alive() const { return life_ && life_->object; }
    explicit operator bool() const { return Alive(); }

private:
    std::shared_ptr<ObjectLife> life_;
};

// Runs `call` and tells whether `self` lived through it.
template <class F>
[[nodiscard]] bool SurvivesCall(const Object* self, F&& call) {
    AliveCheck alive(self);
    std::forward<F>(call)();
    return alive.Alive();
}

} // namespace Zemble
