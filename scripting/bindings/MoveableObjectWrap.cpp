/*
 * Exposes MoveableObject to Lua under the class name "MoveableObject", with ScriptBehaviour as its
 * base. Most entries bind a member function directly, so a Lua call lands on the C++ object with
 * no code in between. Where the C++ side requires more arguments than scripts want to pass, a
 * small free function fills in the missing one and forwards to the full member. These free
 * functions take the receiver as a plain pointer and pass it through Self before using it.
 * Register joins the short and the full form under one Lua name with Overload.
 */
#include "scripting/bindings/MoveableObjectWrap.h"

#include <memory>

#include "actors/movement/ActorQingGongObject.h"
#include "actors/movement/GridFindWay.h"
#include "actors/movement/MoveableObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(MoveableObjectWrap);

namespace {

using Takrel::ActorQingGongObject;
using Takrel::MoveableObject;
using Zemble::Quaternion;
using Zemble::Vector3;

// The receiver can arrive as a null pointer here, so it is tested before it is turned into a
// reference. The shorter forms below rely on this check and do none of their own.
MoveableObject& Self(MoveableObject* self) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    return *self;
}

// The shorter forms of the count overloads, with the constants they stand for.
float HeightBelowSelf(MoveableObject* self, int layer) { return Self(self).Height(layer, Vector3::zero); }
// The arguments keep their order and the last one is fixed to false, so SimpleJump(asset, target)
// in Lua runs as SimpleJump(asset, target, false).
void SimpleJumpNoAuto(MoveableObject* self, ActorQingGongObject* asset, const Vector3& target) { Self(self).SimpleJump(asset, target, false); }
// The missing fourth argument becomes zero: JumpFormAir(2, target, asset) runs as JumpFormAir(2,
// target, asset, 0).
void JumpFormAirFromStart(MoveableObject* self, float height, const Vector3& target, ActorQingGongObject* asset) {
    Self(self).JumpFormAir(height, target, asset, 0.0f);
}
// SetAutoRotate(true) runs as SetAutoRotate(true, 0); a script that needs another second value
// passes it and reaches the member directly.
void AutoRotateStill(MoveableObject* self, bool on) { Self(self).SetAutoRotate(on, 0.0f); }

} // namespace

// The quoted names are what scripts look up, so a C++ member can be renamed freely as long as its
// string stays the same.
void MoveableObjectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using M = MoveableObject;
    // The casts pick one signature where a member name is overloaded, because the bare address
    // would be ambiguous. The forms that share a Lua name differ in argument count, for instance
    // SetPosition with one vector or three floats, and MoveTo with two or four arguments. The
    // SetFlyHeight property is easy to misread: its getter is the const overload of SetFlyHeight
    // that returns a float, and its setter is SetSetFlyHeight. IsOnGround and IsInWater are given
    // a getter alone.
    ClassBuilder<M, Zemble::ScriptBehaviour>(state, "MoveableObject")
        .Method<&M::Reset>("Reset")
        .Method<static_cast<Vector3 (M::*)(const Vector3&)>(&M::FixToGround)>("FixToGround")
        .Method<&M::SetRotateCallback>("SetRotateCallback")
        .Method<&M::SetMoveCallback>("SetMoveCallback")
        .Method<&M::SetMoveUpdateCallback>("SetMoveUpdateCallback")
        .Method<&M::SetOffset>("SetOffset")
        .Method<&M::SetFlyOffset>("SetFlyOffset")
        .Overload<"SetPosition", Fn<static_cast<void (M::*)(const Vector3&)>(&M::SetPosition)>,
                  Fn<static_cast<void (M::*)(float, float, float)>(&M::SetPosition)>>()
        .Overload<"SetRotation", Fn<static_cast<void (M::*)(const Quaternion&)>(&M::SetRotation)>,
                  Fn<static_cast<void (M::*)(float, float, float)>(&M::SetRotation)>>()
        .Overload<"SetRotationOffset", Fn<static_cast<void (M::*)(const Vector3&)>(&M::SetRotationOffset)>,
                  Fn<static_cast<void (M::*)(float, float, float)>(&M::SetRotationOffset)>>()
        .Method<&M::SetRotationX>("SetRotationX")
        .Overload<"RotateTo", Fn<static_cast<void (M::*)(const Vector3&, float)>(&M::RotateTo)>,
                  Fn<static_cast<void (M::*)(float, float, float, float)>(&M::RotateTo)>>()
        .Method<&M::StopRotate>("StopRotate")
        .Overload<"MoveTo", Fn<static_cast<void (M::*)(const Vector3&, float)>(&M::MoveTo)>,
                  Fn<static_cast<void (M::*)(float, float, float, float)>(&M::MoveTo)>>()
        .Method<&M::StopMove>("StopMove")
        .Overload<"Height", Fn<&HeightBelowSelf>, Fn<&M::Height>>()
        .Method<&M::SetEnterWaterCallBack>("SetEnterWaterCallBack")
        .Method<&M::SetStateChangeCallBack>("SetStateChangeCallBack")
        .Method<&M::Jump>("Jump")
        .Overload<"SimpleJump", Fn<&SimpleJumpNoAuto>, Fn<&M::SimpleJump>>()
        .Method<&M::ForceLanding>("ForceLanding")
        .Method<&M::StopQinggong>("StopQinggong")
        .Method<&M::AdjustMoveMent>("AdjustMoveMent")
        .Method<&M::SetQingGongTarget>("SetQingGongTarget")
        .Method<&M::SetGravityMultiplier>("SetGravityMultiplier")
        .Method<&M::SetGridFindWay>("SetGridFindWay")
        .Method<&M::SetLogicMap>("SetLogicMap")
        .Method<&M::SetDrag>("SetDrag")
        .Overload<"JumpFormAir", Fn<&JumpFormAirFromStart>, Fn<&M::JumpFormAir>>()
        .Overload<"SetAutoRotate", Fn<&AutoRotateStill>, Fn<&M::SetAutoRotate>>()
        .Method<&M::OnPreSyncTransform>("OnPreSyncTransform")
        .Method<&M::OnPostSyncTransform>("OnPostSyncTransform")
        .Method<&M::EnableGrassTouchEffect>("EnableGrassTouchEffect")
        .Field<&M::enableQingGong>("enableQingGong")
        .Field<&M::checkBuilding>("checkBuilding")
        .StaticProperty<&M::heightDifference, &M::heightDifference>("heightDifference")
        .Property<&M::IsOnGround>("IsOnGround")
        .Property<&M::JumpHorizonSpeed, &M::SetJumpHorizonSpeed>("JumpHorizonSpeed")
        .Property<static_cast<float (M::*)() const>(&M::SetFlyHeight), &M::SetSetFlyHeight>("SetFlyHeight")
        .Property<&M::MinFlyHeight, &M::SetMinFlyHeight>("MinFlyHeight")
        .Property<&M::MaxFlyHeight, &M::SetMaxFlyHeight>("MaxFlyHeight")
        .Property<&M::IsFly, &M::SetIsFly>("IsFly")
        .Property<&M::CheckWater, &M::SetCheckWater>("CheckWater")
        .Property<&M::WaterHeight, &M::SetWaterHeight>("WaterHeight")
        .Property<&M::IsInWater>("IsInWater")
        .End();
}
