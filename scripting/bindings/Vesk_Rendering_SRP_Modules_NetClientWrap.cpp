#include "scripting/bindings/Vesk_Rendering_SRP_Modules_NetClientWrap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "boot/NetClientExtensions.h"
#include "net/NetClient.h"
#include "platform/engine/base/Errors.h"
#include "platform/lua/Bind.h"
#include "platform/lua/ObjectBox.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Vesk_Rendering_SRP_Modules_NetClientWrap);

namespace {

using Vesk::Rendering::SRP::Modules::NetClient;
using X = NetClientExtensions;
using Bytes = std::vector<std::uint8_t>;
using ZLua::LuaStack;
constexpr const char* kFullName = "Vesk.Rendering.SRP.Modules.NetClient";

NetClient& Self(NetClient* client) {
    if (!client) LuaStack::ThrowNullReference();
    return *client;
}

int NewClient(lua_State* L) {
    if (lua_gettop(L) != 0) LuaStack::ThrowInvalidCtor(L, kFullName);
    ZLua::StackTraits<std::shared_ptr<NetClient>>::Push(L, NetClient::New());
    return 1;
}

// The bytes of a byte-string argument: a host byte array is worked on in place, a Lua string
// through a copy in `local`. Null for nil.
Bytes* ByteArgument(lua_State* L, int index, Bytes& local) {
    if (lua_isnoneornil(L, index)) return nullptr;
    if (ZLua::ObjectBox* box = LuaStack::ToBox(L, index)) {
        if (void* p = ZLua::CastBox(box, ZLua::TypeIdOf<Bytes>())) return static_cast<Bytes*>(p);
    }
    local = ZLua::StackTraits<Bytes>::Check(L, index);
    return &local;
}

void Connect3(NetClient* client, const std::optional<std::string>& host, int port) {
    if (!host) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'hostNameOrAddress')");
    Self(client).Connect(*host, port);
}
void Connect4(NetClient* client, const std::optional<std::string>& host, int port, NetClient::ConnectDelegate callback) {
    if (!host) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'hostNameOrAddress')");
    Self(client).Connect(*host, port, std::move(callback));
}

// Nil data is a null reference and queues nothing.
int SendMsg(lua_State* L) {
    LuaStack::CheckArgCount(L, 2);
    NetClient* client = ZLua::StackTraits<NetClient*>::Check(L, 1);
    Bytes local;
    Bytes* data = ByteArgument(L, 2, local);
    NetClient& c = Self(client);
    if (!data) LuaStack::ThrowNullReference();
    c.SendMsg(std::span<const std::uint8_t>(*data));
    return 0;
}
int TrySendEncryptMsg(lua_State* L) {
    LuaStack::CheckArgCount(L, 2);
    NetClient* client = ZLua::StackTraits<NetClient*>::Check(L, 1);
    Bytes local;
    Bytes* data = ByteArgument(L, 2, local);
    NetClient& c = Self(client);
    if (!data) LuaStack::ThrowNullReference();
    X::TrySendEncryptMsg(c, std::span<std::uint8_t>(*data));
    return 0;
}

// EncryptMsg and DecryptMsg are one XOR: in place on a host byte array, on a dropped copy for
// a Lua string. They do not use the client, so nil is accepted as self.
int TransformMsg(lua_State* L) {
    LuaStack::CheckArgCount(L, 3);
    ZLua::StackTraits<NetClient*>::Check(L, 1);
    Bytes local;
    Bytes* data = ByteArgument(L, 2, local);
    const int len = LuaStack::CheckInt32(L, 3);
    if (!data) LuaStack::ThrowNullReference();
    struct AnyClient {} unused;
    X::EncryptMsg(unused, std::span<std::uint8_t>(*data), len);
    return 0;
}

// Switch and key are process-wide: these accept nil as self.
void SetIsNeedEncryptMsg(NetClient*, bool on) { X::SetNeedEncryptMsg(on); }
void ClearEncryptKey(NetClient*) { X::ForgetEncryptKey(); }
void TrySendEncryptKeyToServer(NetClient* client) {
    if (!X::IsNeedEncryptMsg()) return;
    X::TrySendEncryptKeyToServer(Self(client));
}

void UnlistenDisconnect(NetClient* client, NetClient::DisconnectDelegate handler) { X::UnlistenDisconnect(Self(client), handler); }
NetClient::DisconnectDelegate ListenDisconnect(NetClient* client, NetClient::DisconnectDelegate handler) {
    return X::ListenDisconnect(Self(client), std::move(handler));
}
void UnlistenMessage(NetClient* client, NetClient::ReceiveDelegate handler) { X::UnlistenMessage(Self(client), handler); }
NetClient::ReceiveDelegate ListenMessage(NetClient* client, X::ReceiveMessageDelegate handler) {
    return X::ListenMessage(Self(client), std::move(handler));
}

} // namespace

void Vesk_Rendering_SRP_Modules_NetClientWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = NetClient;
    ClassBuilder<C>(state, kFullName)
        .Method<&C::SetReadLength>("SetReadLength")
        .Method<&C::Clear>("Clear")
        .Overload<"Connect", Fn<&Connect3>, Fn<&Connect4>>()
        .Method<&C::Disconnect>("Disconnect")
        .Method<&C::SetKeepAlive>("SetKeepAlive")
        .Function<&SendMsg>("SendMsg")
        .Method<&C::StartReceive>("StartReceive")
        .Method<&C::PrintWriteQueueDebugLog>("PrintWriteQueueDebugLog")
        .Method<&C::PrintReadQueueDebugLog>("PrintReadQueueDebugLog")
        .Function<&TransformMsg>("EncryptMsg")
        .Function<&TransformMsg>("DecryptMsg")
        .Function<&TrySendEncryptMsg>("TrySendEncryptMsg")
        .Method<&ClearEncryptKey>("ClearEncryptKey")
        .Method<&TrySendEncryptKeyToServer>("TrySendEncryptKeyToServer")
        .Method<&SetIsNeedEncryptMsg>("SetIsNeedEncryptMsg")
        .Method<&UnlistenDisconnect>("UnlistenDisconnect")
        .Method<&ListenDisconnect>("ListenDisconnect")
        .Method<&UnlistenMessage>("UnlistenMessage")
        .Method<&ListenMessage>("ListenMessage")
        .Function<&NewClient>("New")
        .Field<&C::sendMsgCountPerFrame>("sendMsgCountPerFrame")
        .Field<&C::minReadMsgCountPerFrame>("minReadMsgCountPerFrame")
        .Field<&C::maxReadMsgCountPerFrame>("maxReadMsgCountPerFrame")
        .Field<&C::OnWriteCountWarningEvent>("OnWriteCountWarningEvent")
        .Field<&C::OnReadCountWarningEvent>("OnReadCountWarningEvent")
        .Property<&C::ReceiveTimeout, &C::SetReceiveTimeout>("ReceiveTimeout")
        .Property<&C::SendTimeout, &C::SetSendTimeout>("SendTimeout")
        .Property<&C::WriteMessageCount>("WriteMessageCount")
        .Property<&C::ReadMessageCount>("ReadMessageCount")
        .Event<&C::DisconnectEvent>("DisconnectEvent")
        .Event<&C::ReceiveEvent>("ReceiveEvent")
        .DelegateConstructor<C::ConnectDelegate>("ConnectDelegate")
        .DelegateConstructor<C::ReceiveDelegate>("ReceiveDelegate")
        .DelegateConstructor<C::DisconnectDelegate>("DisconnectDelegate")
        .End();
}
