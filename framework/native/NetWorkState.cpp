#include "framework/native/NetWorkState.h"

#include <mutex>

#include "framework/native/JavaClassSlot.h"
#include "framework/native/SdkScheduler.h"

namespace Takrel {

namespace {

// The pair is written by a Java thread and read on the main thread: one lock keeps it whole.
struct Current {
    std::mutex lock;
    std::int32_t curState = 0;
    JavaText curMsg = std::string();
};

Current& current() {
    static auto* c = new Current();
    return *c;
}

std::shared_ptr<NetWorkState::NetWorkStateReceiverListener>& listenerRef() {
    static auto* listener = new std::shared_ptr<NetWorkState::NetWorkStateReceiverListener>(
        std::make_shared<NetWorkState::NetWorkStateReceiverListener>());
    return *listener;
}

JavaClassSlot& slot() {
    static auto* s = new JavaClassSlot(NetWorkState::ClassName);
    return *s;
}

} // namespace

NetWorkState::NetWorkStateReceiverListener::NetWorkStateReceiverListener() : JavaProxy(InterfaceName) {
    AddMethod("onComplete", std::function<void(std::int32_t, JavaText)>([](std::int32_t state, JavaText msg) {
        Record(state, msg);
        SdkScheduler::PostTask([state, msg = std::move(msg)] {
            if (auto handler = Listener().CompleteDelegate) handler(state, msg);
        });
    }));
}

NetWorkState::NetWorkStateReceiverListener& NetWorkState::Listener() { return *listenerRef(); }

void NetWorkState::Record(std::int32_t state, JavaText msg) {
    Current& c = current();
    std::lock_guard guard(c.lock);
    c.curState = state;
    c.curMsg = std::move(msg);
}

std::pair<std::int32_t, JavaText> NetWorkState::CurrentState() {
    Current& c = current();
    std::lock_guard guard(c.lock);
    return {c.curState, c.curMsg};
}

void NetWorkState::SetNetWorkStateListener(const Callback& callback) {
    if (callback) {
        auto [state, msg] = CurrentState();
        callback(state, msg);
    }
    Listener().CompleteDelegate = callback;
    InitNetWorkState();
}

void NetWorkState::InitNetWorkState() {
    const auto& netWorkStateClass = slot().Get();
    SdkScheduler::CheckInstance();
    netWorkStateClass.CallStatic("setListener", listenerRef());
}

void NetWorkState::ResetForTests() {
    Record(0, std::string());
    Listener().CompleteDelegate = nullptr;
}

} // namespace Takrel
