#include "scripting/bindings/Takrel_SchedulerWrap.h"

#include <functional>
#include <memory>

#include "framework/core/Scheduler.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_SchedulerWrap);

namespace {

using Task = std::function<void()>;
void DelayNext(Task task) { Takrel::Scheduler::Delay(std::move(task)); }
void DelaySeconds(Task task, float time) { Takrel::Scheduler::Delay(std::move(task), time); }

// The iterators Lua holds are the host's wait objects (an audio controller's WaitFinish);
// the routine runs until the wait is over. Nil runs a routine that ends at once.
Zemble::Coroutine WaitRoutine(std::shared_ptr<Zemble::CustomYieldInstruction> wait) {
    if (wait) co_yield wait;
}
Zemble::CoroutineHandle RunCoroutine(std::shared_ptr<Zemble::CustomYieldInstruction> wait) {
    return Takrel::Scheduler::RunCoroutine(WaitRoutine(std::move(wait)));
}

} // namespace

void Takrel_SchedulerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::Scheduler;
    ClassBuilder<Scheduler, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.Scheduler")
        .Method<&Scheduler::Clear>("Clear")
        .Method<&Scheduler::AddFrameListener>("AddFrameListener")
        .Method<&Scheduler::RemoveFrameListener>("RemoveFrameListener")
        .Method<&RunCoroutine>("RunCoroutine")
        .Method<&Scheduler::StopShcCoroutine>("StopShcCoroutine")
        .Method<&Scheduler::PostTask>("PostTask")
        .Overload<"Delay", Fn<&DelayNext, NilAsFalse>, Fn<&DelaySeconds, NilAsFalse>>()
        .End();
}
