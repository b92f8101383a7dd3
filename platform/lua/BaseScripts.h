#pragma once
// The layer's own base scripts, run by LuaState::Start: the Lua-side value types (Vector2,
// Vector3, Vector4, Quaternion, Color, Rect, Bounds, Ray, RaycastHit) as tables with
// metatables, which the layer reads and pushes by field.
#include <string_view>

namespace ZLua {

class BaseScripts {
public:
    static std::string_view Source();
};

} // namespace ZLua
