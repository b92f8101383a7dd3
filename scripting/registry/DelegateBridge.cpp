#include "scripting/registry/DelegateBridge.h"

namespace Takrel {

void DelegateBridgeBase::ReportDisposed() {
    if (reportedDisposed_) return;
    reportedDisposed_ = true;
    ZLua::LuaDebug::LogWarning("A Lua delegate was called after its Lua state was disposed; the call does nothing");
}

} // namespace Takrel
