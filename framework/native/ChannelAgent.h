#pragma once
// The publishing channel's SDK, through the agent object of the maker's Android library
// ("com.takrel.channel.ChannelAgent", a singleton from its static getInstance, kept once
// obtained). Main thread only; errors of the Java bridge pass to the caller.
//
// The first operation that needs the agent obtains it and hands it our ChannelListener
// (setEventListener). No agent from getInstance is an error, and the next operation tries
// again. The SDK answers through the listener on its own threads; each answer becomes a task
// of SdkScheduler that raises the matching event on the main thread.
#include <memory>
#include <string>

#include "framework/native/ChannelAgentEvent.h"
#include "framework/native/ChannelUserInfo.h"
#include "framework/native/JavaText.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

namespace Takrel {

class ChannelAgent {
public:
    static constexpr const char* ClassName = "com.takrel.channel.ChannelAgent";

    // The proxy of "com.takrel.channel.ChannelListener": each callback only posts.
    class ChannelListener : public Zemble::Android::JavaProxy {
    public:
        static constexpr const char* InterfaceName = "com.takrel.channel.ChannelListener";
        ChannelListener();
    };

    static std::string GetChannelID();
    static std::string GetAgentID();
    // The fix-query address list, comma-separated; may be empty.
    static std::string GetInitUrl();
    static std::string GetInitData();
    // No Java call: the empty text.
    static std::string GetAliasPathMapPath() { return {}; }
    static std::string GetEncryptKey() { return {}; }
    // The channel's output-log switch: always on, no Java call.
    static bool GetOutlog() { return true; }

    static void Initialize();
    // The operations that take a record fail with a null-reference error for a null one, after
    // the agent is obtained and before anything reaches the SDK.
    static void Login(const ChannelUserInfo* userInfo);
    static void Reserve(const JavaText& reserveContent);
    static void Logout(const ChannelUserInfo* userInfo);
    static void Pay(const ChannelUserInfo* userInfo, const JavaText& orderID, const JavaText& productID, double amount);
    static void ReportEnterZone(const ChannelUserInfo* userInfo);
    static void ReportCreateRole(const ChannelUserInfo* userInfo);
    static void ReportLoginRole(const ChannelUserInfo* userInfo);
    static void ReportLogoutRole(const ChannelUserInfo* userInfo);
    static void ReportLevelUp(const ChannelUserInfo* userInfo);
    static void FacebookActive(const JavaText& type);
    static void CloseSplash();
    static void OpenGameCommunity(const ChannelUserInfo* userInfo);

    // The events (add with +=, remove with -=: the most recent equal handler goes).
    static inline Zemble::Event<bool>& InitializedEvent = ChannelAgentEvent::InitializedEvent;
    static inline Zemble::Event<JavaText>& LoginEvent = ChannelAgentEvent::LoginEvent;
    static inline Zemble::Event<JavaText>& ReserveEvent = ChannelAgentEvent::ReserveEvent;
    static inline Zemble::Event<>& LogoutEvent = ChannelAgentEvent::LogoutEvent;
    static inline Zemble::Event<>& ExitEvent = ChannelAgentEvent::ExitEvent;
    static inline Zemble::Event<bool, JavaText>& PayEvent = ChannelAgentEvent::PayEvent;

    // The one listener of the process.
    static const std::shared_ptr<ChannelListener>& Listener();

    // Forgets the agent object (tests that install a new Java runtime).
    static void ResetForTests();

private:
    static const Zemble::Android::JavaObject& GetAgent();
    static std::string CallText(const char* method);
    static void CallWithRole(const char* method, const ChannelUserInfo* userInfo);
};

} // namespace Takrel
