#include "actors/PhysicsMgr.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "PhysicsMgr".
class PhysicsMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(PhysicsMgrWrap);

namespace {

// The instance is replaced at every game stop while scripts may still hold the old handle, so
// the bridges check self and then work on the current instance, never through the old pointer.
PhysicsMgr& Current(PhysicsMgr* self) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    return PhysicsMgr::Instance();
}

void OnGameStartup(PhysicsMgr* self) { Current(self).OnGameStartup(); }
void OnGameStop(PhysicsMgr* self) { Current(self).OnGameStop(); }
void Inc(PhysicsMgr* self) { Current(self).IncSimulatePhysicsObjectCount(); }
void Dec(PhysicsMgr* self) { Current(self).DecSimulatePhysicsObjectCount(); }
void FixedUpdate(PhysicsMgr* self) { Current(self).FixedUpdate(); }
PhysicsMgr* Instance() { return &PhysicsMgr::Instance(); }

} // namespace

void PhysicsMgrWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<PhysicsMgr>(state, "PhysicsMgr")
        .Method<&OnGameStartup>("OnGameStartup")
        .Method<&OnGameStop>("OnGameStop")
        .Method<&Inc>("IncSimulatePhysicsObjectCount")
        .Method<&Dec>("DecSimulatePhysicsObjectCount")
        .Method<&FixedUpdate>("FixedUpdate")
        .StaticProperty<&Instance>("Instance")
        .End();
}
