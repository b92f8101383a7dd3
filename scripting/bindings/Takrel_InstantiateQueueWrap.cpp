/*
 * Lets Lua create instantiate queues, set how many instantiations each may do per frame, and read
 * or replace the global one.
 */
#include "scripting/bindings/Takrel_InstantiateQueueWrap.h"

#include <memory>

#include "framework/assets/InstantiateQueue.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_InstantiateQueueWrap);

namespace {
using Takrel::InstantiateQueue;
// Passing the queue as shared_ptr both ways lets a holder keep it alive after the global one is
// replaced.
std::shared_ptr<InstantiateQueue> GetGlobal() { return InstantiateQueue::Global(); }
void SetGlobal(std::shared_ptr<InstantiateQueue> queue) { InstantiateQueue::SetGlobal(std::move(queue)); }
} // namespace

void Takrel_InstantiateQueueWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<InstantiateQueue, void, NilAsFalse>(state, "Takrel.InstantiateQueue")
        .Constructors<Ctor<>>()
        .StaticProperty<&GetGlobal, &SetGlobal>("Global")
        .Property<&InstantiateQueue::InstantiateCountPerFrame, &InstantiateQueue::SetInstantiateCountPerFrame>("InstantiateCountPerFrame")
        .End();
}
