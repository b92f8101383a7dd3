#include "framework/native/ChannelAgentEvent.h"

namespace Takrel {

Zemble::Event<bool> ChannelAgentEvent::InitializedEvent;
Zemble::Event<JavaText> ChannelAgentEvent::LoginEvent;
Zemble::Event<JavaText> ChannelAgentEvent::ReserveEvent;
Zemble::Event<> ChannelAgentEvent::LogoutEvent;
Zemble::Event<> ChannelAgentEvent::ExitEvent;
Zemble::Event<bool, JavaText> ChannelAgentEvent::PayEvent;

} // namespace Takrel
