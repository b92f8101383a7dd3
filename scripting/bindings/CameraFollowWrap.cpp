/*
 * Exposes the CameraFollow component to Lua: scripts pass on swipes and pinches, tune limits,
 * smoothing and automatic rotation, and choose what the camera follows. Two adapters stand between
 * Lua and the component, one for the short form of CreateFocalPoint and one that checks the
 * argument of Bind; the other entries name the component's members directly.
 */
#include "platform/lua/Bind.h"
#include "scene/CameraFollow.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CameraFollow".
class CameraFollowWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CameraFollowWrap);

namespace {

// The form of CreateFocalPoint without an argument: it passes a null pointer on to the component's
// one-argument method.
void CreateOwnFocalPoint(CameraFollow* self) {
    // This adapter dereferences the receiver itself, so it has to raise the Lua error for a null
    // one first.
    if (!self) ZLua::LuaStack::ThrowNullReference();
    self->CreateFocalPoint(nullptr);
}

CameraFollow* BindTo(Zemble::GameObject* go) {
    // Stops a nil game object with a Lua error, so CameraFollow::Bind gets a non-null pointer.
    if (!go) ZLua::LuaStack::ThrowNullReference();
    return CameraFollow::Bind(go);
}

} // namespace

void CameraFollowWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = CameraFollow;
    // camera:CreateFocalPoint() picks the adapter and camera:CreateFocalPoint(x) the member, by
    // argument count. "Bind" takes a game object in place of a camera, as in
    // CameraFollow.Bind(go). State that has a setter is bound as a Property so that an assignment
    // runs it; moving such an entry to Field would skip that step. The keys are part of what
    // scripts depend on, including "raycastRadios" and the lower-case start of "isFreeCtrlCamera".
    ClassBuilder<C, Zemble::ScriptBehaviour>(state, "CameraFollow")
        .Method<&C::SyncFieldOfView>("SyncFieldOfView")
        .Method<&C::DOFieldOfView>("DOFieldOfView")
        .Method<&C::SetIsFlyState>("SetIsFlyState")
        .Method<&C::Swipe>("Swipe")
        .Method<&C::Pinch>("Pinch")
        .Method<&C::SyncImmediate>("SyncImmediate")
        .Method<&C::SyncRotation>("SyncRotation")
        .Method<&C::ClampRotationAndDistance>("ClampRotationAndDistance")
        .Method<&C::SetFocalPoint>("SetFocalPoint")
        .Overload<"CreateFocalPoint", Fn<&CreateOwnFocalPoint>, Fn<&C::CreateFocalPoint>>()
        .Method<&C::MoveToTarget>("MoveToTarget")
        .Method<&C::ChangeAngle>("ChangeAngle")
        .Method<&BindTo>("Bind")
        .Field<&C::TargetOffset>("TargetOffset")
        .Field<&C::SmoothOffsetSpeed>("SmoothOffsetSpeed")
        .Field<&C::AllowRotation>("AllowRotation")
        .Field<&C::IsChangeAngle>("IsChangeAngle")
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
        .Field<&C::BaseMaxDistance>("BaseMaxDistance")
        .Field<&C::MinDistance>("MinDistance")
        .Field<&C::SlowDistance>("SlowDistance")
        .Field<&C::SlowSpeed>("SlowSpeed")
        .Field<&C::ZoomSmoothing>("ZoomSmoothing")
        .Field<&C::autoRotationCD>("autoRotationCD")
        .Field<&C::autoRotationSpeedX>("autoRotationSpeedX")
        .Field<&C::autoRotationSpeedY>("autoRotationSpeedY")
        .Field<&C::bestRotationX>("bestRotationX")
        .Field<&C::checkTimeStamp>("checkTimeStamp")
        .Field<&C::raycastDistance>("raycastDistance")
        .Field<&C::raycastRadios>("raycastRadios")
        .Property<&C::Target, &C::SetTarget>("Target")
        .Property<&C::StopCameraUpdate, &C::SetStopCameraUpdate>("StopCameraUpdate")
        .Property<&C::AudioListener, &C::SetAudioListener>("AudioListener")
        .Property<&C::isFreeCtrlCamera, &C::SetIsFreeCtrlCamera>("isFreeCtrlCamera")
        .Property<&C::FieldOfView, &C::SetFieldOfView>("FieldOfView")
        .Property<&C::AutoRotation, &C::SetAutoRotation>("AutoRotation")
        .Property<&C::MaxAngleY, &C::SetMaxAngleY>("MaxAngleY")
        .End();
}
