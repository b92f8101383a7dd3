/*
 * Exposes CameraSnapshot to Lua with two methods, one to take a snapshot and one to delete its
 * image. No property for the image is bound here.
 */
#include "platform/lua/Bind.h"
#include "scene/CameraSnapshot.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CameraSnapshot".
class CameraSnapshotWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CameraSnapshotWrap);

void CameraSnapshotWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<CameraSnapshot, Zemble::ScriptBehaviour>(state, "CameraSnapshot")
        .Method<&CameraSnapshot::SnapShot>("SnapShot")
        .Method<&CameraSnapshot::DelSnapShotImg>("DelSnapShotImg")
        .End();
}
