#include "scripting/bindings/CameraSnapshotWrap.h"

#include "platform/lua/Bind.h"
#include "scene/CameraSnapshot.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(CameraSnapshotWrap);

void CameraSnapshotWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<CameraSnapshot, Zemble::ScriptBehaviour>(state, "CameraSnapshot")
        .Method<&CameraSnapshot::SnapShot>("SnapShot")
        .Method<&CameraSnapshot::DelSnapShotImg>("DelSnapShotImg")
        .End();
}
