/*
 * Exposes the 3D display widget to Lua: the perspective and orthographic ways of showing an
 * object, clearing, rotation, scale, drag speed and the display camera. Apart from dragging, the
 * methods bind directly to the C++ class.
 */
#include "framework/ui/display/UI3DDisplay.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UI3DDisplay".
class Takrel_UI3DDisplayWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UI3DDisplayWrap);

namespace {

using Takrel::UI3DDisplay;

void OnDrag(UI3DDisplay* self, Zemble::EventSystems::PointerEventData* data) {
    // Both pointers are used on the next line, data by dereference, so either one being null has
    // to end the call here.
    if (!self || !data) ZLua::LuaStack::ThrowNullReference();
    self->OnDrag(*data);
}

} // namespace

// FitScaleRoot is bound with a getter alone, while DisplayCamera also has a setter and can be
// replaced by scripts.
void Takrel_UI3DDisplayWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using D = UI3DDisplay;
    ClassBuilder<D, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.UI3DDisplay")
        .Method<&D::SetDragSpeed>("SetDragSpeed")
        .Method<&D::DisplayPerspective>("DisplayPerspective")
        .Method<&D::DisplayPerspectiveSimple>("DisplayPerspectiveSimple")
        .Method<&D::DisplayPerspectiveWithOffset>("DisplayPerspectiveWithOffset")
        .Method<&D::DisplayOrthographic>("DisplayOrthographic")
        .Method<&D::DisplayOrthographicSimple>("DisplayOrthographicSimple")
        .Method<&D::Display>("Display")
        .Method<&D::ClearDisplay>("ClearDisplay")
        .Method<&D::ResetRotation>("ResetRotation")
        .Method<&D::SetRotation>("SetRotation")
        .Method<&D::SetScale>("SetScale")
        .Method<&OnDrag>("OnDrag")
        .Property<&D::FitScaleRoot>("FitScaleRoot")
        .Property<&D::DisplayCamera, &D::SetDisplayCamera>("DisplayCamera")
        .End();
}
