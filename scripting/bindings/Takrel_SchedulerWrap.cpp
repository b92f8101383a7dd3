#include "scripting/bindings/Takrel_SchedulerWrap.h"

#include <functional>

#include "framework/core/Scheduler.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_SchedulerWrap);

namespace {

using Task = std::function<void()>;
void DelayNext(Task task) { Takrel::Scheduler::Delay(std::move(task)); }
void DelaySeconds(Task task, float time) { Takrel::Scheduler::Delay(std::move(task), time); }

} // namespace

void Takrel_SchedulerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::Scheduler;
    ClassBuilder<Scheduler, Zemble::ScriptBehaviour>(state, "Takrel.Scheduler")
        .Method<&Scheduler::Clear>("Clear")
        .Method<&Scheduler::AddFrameListener>("AddFrameListener")
        .Method<&Scheduler::RemoveFrameListener>("RemoveFrameListener")
        .Method<&Scheduler::PostTask>("PostTask")
        .Overload<"Delay", Fn<&DelayNext>, Fn<&DelaySeconds>>()
        .End();
}
