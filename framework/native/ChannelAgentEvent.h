#pragma once
// The six events of ChannelAgent, one handler list each, for the life of the process (a new
// Lua state does not reset them). Added, removed and raised on the main thread.
#include "framework/native/JavaText.h"
#include "platform/engine/base/Event.h"

namespace Takrel {

class ChannelAgentEvent {
public:
    static Zemble::Event<bool> InitializedEvent;
    static Zemble::Event<JavaText> LoginEvent;
    static Zemble::Event<JavaText> ReserveEvent;
    static Zemble::Event<> LogoutEvent;
    static Zemble::Event<> ExitEvent;
    static Zemble::Event<bool, JavaText> PayEvent;
};

} // namespace Takrel
