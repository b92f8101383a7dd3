#pragma once
// ModifyMesh of the mesh-effect bindings: a vertex helper is tested first, then a mesh (whose
// vertices go through a helper and back); anything else is the class's dispatch error.
#include <lua.hpp>

#include "platform/engine/assets/Mesh.h"
#include "platform/lua/Bind.h"
#include "platform/ui/VertexHelper.h"

namespace MeshEffectDispatch {

template <class E, ZLua::Name FullName>
int ModifyMesh(lua_State* L) {
    using ZLua::LuaStack;
    using ZLua::StackTraits;
    if (lua_gettop(L) == 2) {
        if (StackTraits<Zemble::VertexHelper*>::Test(L, 2)) {
            E* self = StackTraits<E*>::Check(L, 1);
            Zemble::VertexHelper* vh = StackTraits<Zemble::VertexHelper*>::Check(L, 2);
            if (!self || !vh) LuaStack::ThrowNullReference();
            self->ModifyMesh(*vh);
            return 0;
        }
        if (StackTraits<Zemble::Mesh*>::Test(L, 2)) {
            E* self = StackTraits<E*>::Check(L, 1);
            Zemble::Mesh* mesh = StackTraits<Zemble::Mesh*>::Check(L, 2);
            if (!self || !mesh) LuaStack::ThrowNullReference();
            Zemble::VertexHelper vh(*mesh);
            self->ModifyMesh(vh);
            vh.FillMesh(*mesh);
            return 0;
        }
    }
    LuaStack::ThrowInvalidMethod(L, FullName.text, "ModifyMesh");
}

} // namespace MeshEffectDispatch
