#include "actors/AnimatorEventDispatcher.h"

#include <algorithm>
#include <any>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/AliveCheck.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::AnimatorEventDispatcher)

namespace Takrel {

namespace {
SignalDelegate Adapt(AnimatorEventDispatcher::Listener listener) {
    return [listener = std::move(listener)](const SignalArgs& args) {
        listener(AnimatorEventDispatcher::ParamOf(args), AnimatorEventDispatcher::InfoOf(args));
    };
}
} // namespace

AnimatorEventDispatcher::AnimatorEventDispatcher() { eventTable.reserve(32); }

Signal& AnimatorEventDispatcher::SignalOf(const std::string& eventName) { return eventTable[eventName]; }

std::shared_ptr<SignalHandle> AnimatorEventDispatcher::ListenEvent(const std::string& eventName, Listener listener) {
    if (!listener) throw Zemble::ArgumentNullException("listener");
    return SignalOf(eventName).Add(Adapt(std::move(listener)));
}

std::shared_ptr<SignalHandle> AnimatorEventDispatcher::ListenEventArgs(const std::string& eventName, SignalDelegate callback) {
    if (!callback) throw Zemble::ArgumentNullException("callback");
    return SignalOf(eventName).Add(std::move(callback));
}

std::shared_ptr<AnimatorEventDispatcher::EventWait> AnimatorEventDispatcher::WaitEvent(const std::string& eventName) {
    auto wait = std::make_shared<EventWait>();
    std::weak_ptr<EventWait> weak = wait;
    wait->handle_ = SignalOf(eventName).Add([weak](const SignalArgs&) {
        auto self = weak.lock();
        if (!self || self->fired_) return;
        self->fired_ = true;
        if (auto handle = std::move(self->handle_)) handle->Dispose();
    });
    return wait;
}

void AnimatorEventDispatcher::WaitEvent(const std::string& eventName, Listener onComplete) {
    if (!onComplete) throw Zemble::ArgumentNullException("onComplete");
    struct Once {
        bool fired = false;
        std::weak_ptr<SignalHandle> handle;
    };
    auto once = std::make_shared<Once>();
    auto handle = SignalOf(eventName).Add([this, alive = Zemble::AliveCheck(this), once, onComplete = std::move(onComplete)](const SignalArgs& args) {
        if (once->fired) return;
        once->fired = true;
        // Stop listening after the call, also when the callback throws; a callback that
        // removed the dispatcher took its listeners with it.
        struct Release {
            AnimatorEventDispatcher* owner;
            const Zemble::AliveCheck& alive;
            Once* once;
            ~Release() {
                auto strong = once->handle.lock();
                if (!strong || !alive) return;
                strong->Dispose();
                auto& handles = owner->onceHandles;
                handles.erase(std::remove(handles.begin(), handles.end(), strong), handles.end());
            }
        } release{this, alive, once.get()};
        onComplete(*std::any_cast<const std::string*>(args[0]), *std::any_cast<const Zemble::AnimatorStateInfo*>(args[1]));
    });
    once->handle = handle;
    onceHandles.push_back(std::move(handle));
}

void AnimatorEventDispatcher::DispatchEvent(const std::string& eventName, const std::string& eventParam,
                                            const Zemble::AnimatorStateInfo& info) {
    // Actors mostly fire the same event again: the name met last answers without hashing it.
    Signal* signal = lastSignal_;
    if (!signal || eventName != lastEventName_) {
        auto it = eventTable.find(eventName);
        if (it == eventTable.end()) return;
        signal = &it->second;  // entries keep their address while the table grows
        lastEventName_ = eventName;
        lastSignal_ = signal;
    }
    // The values travel by address (they outlive the synchronous walk), in an argument array
    // shared by dispatches that do not nest (main thread only; not a member, so a listener
    // may destroy this dispatcher): an event then costs no allocation.
    static SignalArgs scratch(2);
    static bool dispatching = false;
    if (dispatching) {
        signal->Invoke(SignalArgs{std::any(&eventParam), std::any(&info)});
        return;
    }
    // Written in place once the slots hold the types (an assignment of a new any costs calls).
    if (auto* slot = std::any_cast<const std::string*>(&scratch[0])) *slot = &eventParam;
    else scratch[0] = &eventParam;
    if (auto* slot = std::any_cast<const Zemble::AnimatorStateInfo*>(&scratch[1])) *slot = &info;
    else scratch[1] = &info;
    dispatching = true;
    struct Done {
        ~Done() { dispatching = false; }
    } done;
    signal->Invoke(scratch);
}

void AnimatorEventDispatcher::OnDestroy() {
    onceHandles.clear();
    lastSignal_ = nullptr;
    eventTable.clear();
}

} // namespace Takrel
