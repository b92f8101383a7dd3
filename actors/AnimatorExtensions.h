#pragma once
// Animation-event waits and listeners on an animator: forwarders to the animator object's
// AnimatorEventDispatcher, which is added (not saved with the scene) when there is none.
#include <memory>
#include <string>

#include "actors/AnimatorEventDispatcher.h"
#include "platform/engine/Component.h"

namespace Takrel {

class AnimatorExtensions {
public:
    static std::shared_ptr<AnimatorEventDispatcher::EventWait> WaitEvent(const Zemble::Component* animator,
                                                                         const std::string& eventName);
    static void WaitEvent(const Zemble::Component* animator, const std::string& eventName,
                          AnimatorEventDispatcher::Listener onComplete);
    static std::shared_ptr<SignalHandle> ListenEvent(const Zemble::Component* animator, const std::string& eventName,
                                                     AnimatorEventDispatcher::Listener listener);

private:
    static AnimatorEventDispatcher& DispatcherOf(const Zemble::Component* animator);
};

} // namespace Takrel
