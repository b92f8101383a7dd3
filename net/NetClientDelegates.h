#pragma once
// The connection's callback types. They live with the connection that raises them; the script
// registry includes them from here to make them from Lua functions. Each is a type of its own,
// apart from other callbacks of the same signature.
#include <cstdint>
#include <vector>

#include "platform/engine/base/NamedDelegate.h"

namespace Vesk::Rendering::SRP::Modules {

using NetClient_DisconnectDelegate = Zemble::NamedDelegate<struct DisconnectDelegateTag, void()>;
using NetClient_ReceiveDelegate = Zemble::NamedDelegate<struct ReceiveDelegateTag, void(std::vector<std::uint8_t>& buffer, int length)>;
using NetClient_ConnectDelegate = Zemble::NamedDelegate<struct ConnectDelegateTag, void(bool connected)>;

} // namespace Vesk::Rendering::SRP::Modules
