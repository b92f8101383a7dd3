/*
 * Forwards channel operations such as login and payment to one Java agent object and turns its
 * callbacks into ChannelAgentEvent events. Every operation goes through GetAgent, which creates
 * the object on first need and registers the listener before any other call is made on it. Answers
 * travel from the Java proxy through a task on SdkScheduler to Raise, which runs the event's
 * handlers one by one. The operations return no result of these answers, so callers must subscribe
 * to the events beforehand.
 */
#include "framework/native/ChannelAgent.h"

#include "framework/core/LogSystem.h"
#include "framework/native/SdkScheduler.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaException.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

using Zemble::Android::JavaObject;

// The flag is separate from the object because fetching the agent can succeed while registering
// the listener fails; the next call then repeats only the registration.
struct AgentState {
    std::unique_ptr<JavaObject> agentObject;
    bool registered = false;
};

AgentState& agent() {
    static AgentState* s = new AgentState();
    return *s;
}

Logger& logger() {
    static Logger& l = LogSystem::GetLogger("ChannelAgent");
    return l;
}

// Each handler runs on its own: one that fails is logged and the next still sees the answer
// (a lost payment result cannot be asked for again).
template <class... A>
void Raise(const char* name, const Zemble::Event<A...>& event, const A&... args) {
    // Walks the handlers singly instead of invoking the event as a whole: if the second of three
    // throws, the third still runs. Nothing thrown by a handler leaves this function, so the
    // scheduler's task ends normally.
    auto handlers = event.AsDelegate();
    for (const auto& entry : handlers.InvocationList()) {
        try {
            (*entry.call)(args...);
        } catch (const std::exception& error) {
            logger().LogError("{0}: a handler failed: {1}", name, Zemble::Debug::ExceptionText(error));
        } catch (...) {
            logger().LogError("{0}: a handler failed with an error that is not an exception.", name);
        }
    }
}

// Turns a null role into an exception the caller can handle, where reading through the pointer
// would be undefined behaviour.
const ChannelUserInfo& Required(const ChannelUserInfo* userInfo) {
    if (!userInfo) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
    return *userInfo;
}

} // namespace

// Each Java callback only posts a task, so handlers never run inside the Java call itself. The
// method names are matched as text against the Java interface and must stay as they are.
ChannelAgent::ChannelListener::ChannelListener() : JavaProxy(InterfaceName) {
    AddMethod("onInitialized", std::function<void(bool)>([](bool success) {
        SdkScheduler::PostTask([success] { Raise("InitializedEvent", ChannelAgentEvent::InitializedEvent, success); });
    }));
    AddMethod("onLogin", std::function<void(JavaText)>([](JavaText json) {
        SdkScheduler::PostTask([json = std::move(json)] { Raise("LoginEvent", ChannelAgentEvent::LoginEvent, json); });
    }));
    AddMethod("onReserve", std::function<void(JavaText)>([](JavaText json) {
        SdkScheduler::PostTask([json = std::move(json)] { Raise("ReserveEvent", ChannelAgentEvent::ReserveEvent, json); });
    }));
    AddMethod("onLogout", std::function<void()>([] {
        SdkScheduler::PostTask([] { Raise("LogoutEvent", ChannelAgentEvent::LogoutEvent); });
    }));
    AddMethod("onExit", std::function<void()>([] {
        SdkScheduler::PostTask([] { Raise("ExitEvent", ChannelAgentEvent::ExitEvent); });
    }));
    AddMethod("onPayCallback", std::function<void(bool, JavaText)>([](bool succ, JavaText json) {
        // The payment text moves into the task, which owns it until every handler has seen it.
        SdkScheduler::PostTask([succ, json = std::move(json)] { Raise("PayEvent", ChannelAgentEvent::PayEvent, succ, json); });
    }));
}

// One listener for the whole process; a renewed agent object gets the same one again.
const std::shared_ptr<ChannelAgent::ChannelListener>& ChannelAgent::Listener() {
    static const auto* listener = new std::shared_ptr<ChannelListener>(std::make_shared<ChannelListener>());
    return *listener;
}

const JavaObject& ChannelAgent::GetAgent() {
    AgentState& s = agent();
    // A handle of a replaced runtime (tests) is as good as none.
    if (s.agentObject && !s.agentObject->IsValid()) {
        s.agentObject.reset();
        // A new object knows nothing of the listener, so the flag must fall together with the
        // handle.
        s.registered = false;
    }
    if (!s.agentObject) {
        Zemble::Android::JavaClass agentClass(ClassName);
        auto object = agentClass.CallStatic<JavaObject>("getInstance");
        // Checked before storing, so a null object is never kept and the next call tries
        // getInstance again.
        if (object.IsNull())
            throw Zemble::Android::JavaException(std::string(ClassName) + ".getInstance gave no agent object");
        s.agentObject = std::make_unique<JavaObject>(std::move(object));
    }
    if (!s.registered) {
        // The scheduler is checked before Java gets the listener, since a callback may come at
        // once and needs it to post its task.
        SdkScheduler::CheckInstance();
        s.agentObject->Call("setEventListener", Listener());
        // Set only after the call returned; if it throws, the next GetAgent tries the registration
        // again.
        s.registered = true;
    }
    return *s.agentObject;
}

// Even a plain text query can be the first use, and then creates the agent and registers the
// listener.
std::string ChannelAgent::CallText(const char* method) {
    return GetAgent().Call<std::string>(method);
}

// The agent is fetched before the role is checked, so a null role throws with the agent already
// set up but without calling the named method.
void ChannelAgent::CallWithRole(const char* method, const ChannelUserInfo* userInfo) {
    const auto& object = GetAgent();
    object.Call(method, Required(userInfo).GetJson());
}

std::string ChannelAgent::GetChannelID() { return CallText("getChannelID"); }
std::string ChannelAgent::GetAgentID() { return CallText("getAgentID"); }
std::string ChannelAgent::GetInitUrl() { return CallText("getInitUrl"); }
std::string ChannelAgent::GetInitData() { return CallText("getInitData"); }

void ChannelAgent::Initialize() { GetAgent().Call("initialize"); }
void ChannelAgent::Login(const ChannelUserInfo* userInfo) { CallWithRole("login", userInfo); }
void ChannelAgent::Reserve(const JavaText& reserveContent) { GetAgent().Call("reserve", reserveContent); }
void ChannelAgent::Logout(const ChannelUserInfo* userInfo) { CallWithRole("logout", userInfo); }

// Follows the order of CallWithRole: agent first, then the role check. The result comes later
// through PayEvent, not from this call.
void ChannelAgent::Pay(const ChannelUserInfo* userInfo, const JavaText& orderID, const JavaText& productID, double amount) {
    const auto& object = GetAgent();
    object.Call("pay", Required(userInfo).GetJson(), orderID, productID, amount);
}

void ChannelAgent::ReportEnterZone(const ChannelUserInfo* userInfo) { CallWithRole("reportEnterZone", userInfo); }
void ChannelAgent::ReportCreateRole(const ChannelUserInfo* userInfo) { CallWithRole("reportCreateRole", userInfo); }
void ChannelAgent::ReportLoginRole(const ChannelUserInfo* userInfo) { CallWithRole("reportLoginRole", userInfo); }
void ChannelAgent::ReportLogoutRole(const ChannelUserInfo* userInfo) { CallWithRole("reportLogoutRole", userInfo); }
void ChannelAgent::ReportLevelUp(const ChannelUserInfo* userInfo) { CallWithRole("reportLevelUp", userInfo); }
void ChannelAgent::FacebookActive(const JavaText& type) { GetAgent().Call("facebookActive", type); }
// The Java name starts with a capital, unlike the others here, and differs from the C++ one; the
// lookup goes by this text.
void ChannelAgent::CloseSplash() { GetAgent().Call("DeleteSplash"); }
void ChannelAgent::OpenGameCommunity(const ChannelUserInfo* userInfo) { CallWithRole("gameCommunity", userInfo); }

// Drops the object and the flag together, so the next call fetches the agent and registers again.
// Event subscriptions are left untouched.
void ChannelAgent::ResetForTests() {
    agent().agentObject.reset();
    agent().registered = false;
}

} // namespace Takrel
