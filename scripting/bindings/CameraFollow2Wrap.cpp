/*
 * Exposes the CameraFollow2 component to Lua: scripts feed it swipes and pinches, tune its angles,
 * distances and smoothing, and attach it to a game object with Bind. Each name bound here is also
 * bound for CameraFollow, which offers more, so a script that keeps to these names finds them on
 * either class.
 */
#include "platform/lua/Bind.h"
#include "scene/CameraFollow2.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CameraFollow2".
class CameraFollow2Wrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CameraFollow2Wrap);

namespace {

CameraFollow2* BindTo(Zemble::GameObject* go) {
    // A nil game object ends in a Lua error here and never reaches CameraFollow2::Bind.
    if (!go) ZLua::LuaStack::ThrowNullReference();
    return CameraFollow2::Bind(go);
}

} // namespace

void CameraFollow2Wrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = CameraFollow2;
    // "Bind" has no camera as receiver: its first argument is the game object, as in
    // CameraFollow2.Bind(go). The Field entries give access to the data members themselves, with
    // no setter named, while "Target", "AudioListener" and "FieldOfView" are written through
    // setters.
    ClassBuilder<C, Zemble::ScriptBehaviour>(state, "CameraFollow2")
        .Method<&C::SyncFieldOfView>("SyncFieldOfView")
        .Method<&C::DOFieldOfView>("DOFieldOfView")
        .Method<&C::Swipe>("Swipe")
        .Method<&C::Pinch>("Pinch")
        .Method<&C::SyncImmediate>("SyncImmediate")
        .Method<&C::SyncRotation>("SyncRotation")
        .Method<&C::ClampRotationAndDistance>("ClampRotationAndDistance")
        .Method<&C::MoveToTarget>("MoveToTarget")
        .Method<&BindTo>("Bind")
        .Field<&C::TargetOffset>("TargetOffset")
        .Field<&C::SmoothOffsetSpeed>("SmoothOffsetSpeed")
        .Field<&C::AllowRotation>("AllowRotation")
        .Field<&C::AllowXRotation>("AllowXRotation")
        .Field<&C::AllowYRotation>("AllowYRotation")
        .Field<&C::OriginAngle>("OriginAngle")
        .Field<&C::RotationSensitivity>("RotationSensitivity")
        .Field<&C::MinPitchAngle>("MinPitchAngle")
        .Field<&C::MaxPitchAngle>("MaxPitchAngle")
        .Field<&C::MinYawAngle>("MinYawAngle")
        .Field<&C::MaxYawAngle>("MaxYawAngle")
        .Field<&C::RotationSmoothing>("RotationSmoothing")
        .Field<&C::AutoSmoothing>("AutoSmoothing")
        .Field<&C::AllowZoom>("AllowZoom")
        .Field<&C::Distance>("Distance")
        .Field<&C::MaxDistance>("MaxDistance")
        .Field<&C::MinDistance>("MinDistance")
        .Field<&C::ZoomSmoothing>("ZoomSmoothing")
        .Property<&C::Target, &C::SetTarget>("Target")
        .Property<&C::AudioListener, &C::SetAudioListener>("AudioListener")
        .Property<&C::FieldOfView, &C::SetFieldOfView>("FieldOfView")
        .End();
}
