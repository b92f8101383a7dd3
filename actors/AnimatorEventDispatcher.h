#pragma once
// The per-animator channel of named animation events: one signal per event name. The
// animator's state behaviours dispatch into it; triggers and routines listen by name.
// Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/Signal.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class AnimatorEventDispatcher : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AnimatorEventDispatcher, Zemble::ScriptBehaviour)
public:
    using Listener = std::function<void(const std::string& param, const Zemble::AnimatorStateInfo& info)>;

    // A routine's wait for one firing of an event; it stops listening once it has seen it.
    class EventWait : public Zemble::CustomYieldInstruction {
    public:
        bool keepWaiting() override { return !fired_; }
        bool fired() const { return fired_; }

    private:
        friend class AnimatorEventDispatcher;
        bool fired_ = false;
        std::shared_ptr<SignalHandle> handle_;
    };

    AnimatorEventDispatcher();

    // Calls the listener for every later dispatch of the name (exact, case-sensitive), in
    // order of registration, until the handle is disposed.
    std::shared_ptr<SignalHandle> ListenEvent(const std::string& eventName, Listener listener);
    // The same for a callback of the signal's own form, one call layer less (the host's own
    // listeners on hot events); ParamOf and InfoOf read its arguments.
    std::shared_ptr<SignalHandle> ListenEventArgs(const std::string& eventName, SignalDelegate callback);
    static const std::string& ParamOf(const SignalArgs& args) { return *std::any_cast<const std::string*>(args[0]); }
    static const Zemble::AnimatorStateInfo& InfoOf(const SignalArgs& args) {
        return *std::any_cast<const Zemble::AnimatorStateInfo*>(args[1]);
    }
    // Finishes at the first dispatch of the name; the wait ends on the routine's next check.
    std::shared_ptr<EventWait> WaitEvent(const std::string& eventName);
    // Calls the callback once, at the first dispatch of the name, then stops listening.
    void WaitEvent(const std::string& eventName, Listener onComplete);

    // Invokes the name's signal with the parameter and the state; nothing for a name no one
    // ever listened to.
    void DispatchEvent(const std::string& eventName, const std::string& eventParam, const Zemble::AnimatorStateInfo& info);

protected:
    void OnDestroy() override;

private:
    Signal& SignalOf(const std::string& eventName);

    std::unordered_map<std::string, Signal> eventTable;
    // The entry of the name dispatched last (null after the table was cleared).
    std::string lastEventName_;
    Signal* lastSignal_ = nullptr;
    // The handles of pending one-shot callbacks; the listeners hold them only weakly.
    std::vector<std::shared_ptr<SignalHandle>> onceHandles;
};

} // namespace Takrel
