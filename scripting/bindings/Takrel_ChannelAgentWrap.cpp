#include "scripting/bindings/Takrel_ChannelAgentWrap.h"

#include <type_traits>

#include "framework/native/ChannelAgent.h"
#include "framework/native/ChannelAgentEvent.h"
#include "platform/lua/Bind.h"
#include "platform/lua/EventToken.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "scripting/bindings/NativeCallbackTypes.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_ChannelAgentWrap);

namespace {

using Takrel::ChannelAgent;
using Takrel::ChannelAgentEvent;
using Takrel::ChannelUserInfo;
using Takrel::JavaText;

constexpr const char* kFullName = "Takrel.ChannelAgent";

// The record crosses as a plain pointer; the host operations take it read-only.
void Login(ChannelUserInfo* userInfo) { ChannelAgent::Login(userInfo); }
void Logout(ChannelUserInfo* userInfo) { ChannelAgent::Logout(userInfo); }
void Pay(ChannelUserInfo* userInfo, JavaText orderID, JavaText productID, double amount) {
    ChannelAgent::Pay(userInfo, orderID, productID, amount);
}
void ReportEnterZone(ChannelUserInfo* userInfo) { ChannelAgent::ReportEnterZone(userInfo); }
void ReportCreateRole(ChannelUserInfo* userInfo) { ChannelAgent::ReportCreateRole(userInfo); }
void ReportLoginRole(ChannelUserInfo* userInfo) { ChannelAgent::ReportLoginRole(userInfo); }
void ReportLogoutRole(ChannelUserInfo* userInfo) { ChannelAgent::ReportLogoutRole(userInfo); }
void ReportLevelUp(ChannelUserInfo* userInfo) { ChannelAgent::ReportLevelUp(userInfo); }
void OpenGameCommunity(ChannelUserInfo* userInfo) { ChannelAgent::OpenGameCommunity(userInfo); }

// A static event member: the getter gives a fresh event object of the event's delegate type;
// the setter applies the object's += or -= to the process-wide handler list.
template <auto* E>
int EventGet(lua_State* L) {
    using D = typename std::remove_pointer_t<decltype(E)>::Handler;
    ZLua::EventToken::Push(L, ZLua::TypeIdOf<D>(), &ZLua::bind::MakeDelegate<D>);
    return 1;
}

// The handler lists outlive every Lua state, and each start of the game subscribes anew: a
// handler whose state is gone (a restart) can never do anything again, so an add first drops
// those, or the list would grow by one per restart.
template <class Ev>
void DropHandlersOfClosedStates(Ev& event) {
    using D = typename Ev::Handler;
    const D list = event.AsDelegate();
    if (list.IsNull()) return;
    for (const auto& entry : list.InvocationList()) {
        if (entry.identity.TargetType() != &typeid(ZLua::LuaDelegate) || !entry.keepAlive) continue;
        const auto* bridge = static_cast<const ZLua::LuaDelegate*>(entry.keepAlive.get());
        if (bridge->Function() && !bridge->Function()->State())
            event.Remove(D::FromIdentity(entry.identity, *entry.call, entry.keepAlive));
    }
}

template <auto* E, ZLua::Name N>
int EventSet(lua_State* L) {
    using D = typename std::remove_pointer_t<decltype(E)>::Handler;
    if (lua_type(L, 2) != LUA_TUSERDATA) ZLua::LuaStack::ThrowEventError(L, kFullName, N.text);
    ZLua::EventToken* token = ZLua::EventToken::At(L, 2);
    if (!token || token->delegateType != ZLua::TypeIdOf<D>()) throw ZLua::InvalidCastException("Specified cast is not valid.");
    // The event object as read (no += or -=) carries no delegate: nothing to do.
    if ((token->op != ZLua::EventToken::Add && token->op != ZLua::EventToken::Remove) || !token->delegate) return 0;
    const D& d = *static_cast<D*>(token->delegate.get());
    if (token->op == ZLua::EventToken::Add) {
        DropHandlersOfClosedStates(*E);
        E->Add(d);
    } else if (token->op == ZLua::EventToken::Remove) E->Remove(d);
    return 0;
}

template <auto* E, ZLua::Name N>
void AddEvent(ZLua::LuaState& state) {
    state.RegVar(N.text, &ZLua::Guarded<&EventGet<E>>, &ZLua::Guarded<&EventSet<E, N>>);
}

} // namespace

void Takrel_ChannelAgentWrap::Register(ZLua::LuaState& state) {
    NativeCallbackTypes::Install();
    ZLua::StaticLibraryBuilder library(state, kFullName, "ChannelAgent");
    library.Method<&ChannelAgent::GetChannelID>("GetChannelID")
        .Method<&ChannelAgent::GetAgentID>("GetAgentID")
        .Method<&ChannelAgent::GetAliasPathMapPath>("GetAliasPathMapPath")
        .Method<&ChannelAgent::GetEncryptKey>("GetEncryptKey")
        .Method<&ChannelAgent::GetOutlog>("GetOutlog")
        .Method<&ChannelAgent::GetInitUrl>("GetInitUrl")
        .Method<&ChannelAgent::GetInitData>("GetInitData")
        .Method<&ChannelAgent::Initialize>("Initialize")
        .Method<&Login>("Login")
        .Method<&ChannelAgent::Reserve>("Reserve")
        .Method<&Logout>("Logout")
        .Method<&Pay>("Pay")
        .Method<&ReportEnterZone>("ReportEnterZone")
        .Method<&ReportCreateRole>("ReportCreateRole")
        .Method<&ReportLoginRole>("ReportLoginRole")
        .Method<&ReportLogoutRole>("ReportLogoutRole")
        .Method<&ReportLevelUp>("ReportLevelUp")
        .Method<&ChannelAgent::FacebookActive>("FacebookActive")
        .Method<&ChannelAgent::CloseSplash>("CloseSplash")
        .Method<&OpenGameCommunity>("OpenGameCommunity");
    // The events join the library's table before it closes.
    AddEvent<&ChannelAgentEvent::InitializedEvent, "InitializedEvent">(state);
    AddEvent<&ChannelAgentEvent::LoginEvent, "LoginEvent">(state);
    AddEvent<&ChannelAgentEvent::ReserveEvent, "ReserveEvent">(state);
    AddEvent<&ChannelAgentEvent::LogoutEvent, "LogoutEvent">(state);
    AddEvent<&ChannelAgentEvent::ExitEvent, "ExitEvent">(state);
    AddEvent<&ChannelAgentEvent::PayEvent, "PayEvent">(state);
    library.End();
}
