/*
 * Keeps a Lua chunk as constant text and hands out a view of it; the types come into being only
 * when a Lua state runs that text. Inside the chunk, class() makes one table per type that is at
 * once the global, the metatable of its instances and their __index, so methods and operators are
 * found in the same place. Vector3 has to come before Quaternion, Bounds, Ray and RaycastHit,
 * which capture its local. The math and string libraries must be open before the chunk runs,
 * because its first lines read math.sqrt and string.format.
 */
#include "platform/lua/BaseScripts.h"

namespace ZLua {

namespace {
// Calling a type, as in Vector3(1, 2), drops the table argument and looks up New at call time, so
// New may be assigned after class() returns; the omitted z becomes 0 through num. Normalize
// changes its receiver, while Normalized works on a clone. Lengths up to 1e-5 normalize to zero,
// which avoids dividing by zero; (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). Vector equality
// is approximate: squared distance below 1e-10. Rect.Contains excludes the far edges,
// Bounds.Contains includes them. Bounds stores half the size, so (2, 4, 6) becomes extents (1, 2,
// 3), and keeps the caller's center table, not a copy.
constexpr std::string_view kSource = R"lua(
local rawget, rawset, setmetatable, sqrt, type = rawget, rawset, setmetatable, math.sqrt, type
local fmt = string.format

local function class(name, fields)
  local mt = {}
  mt.__index = mt
  mt.__name = name
  local ctor = function(_, ...) return mt.New(...) end
  setmetatable(mt, { __call = ctor })
  _G[name] = mt
  return mt
end

local function num(v) return v or 0 end

-- Vector2 ------------------------------------------------------------------
local Vector2 = class("Vector2")
function Vector2.New(x, y) return setmetatable({ x = num(x), y = num(y) }, Vector2) end
function Vector2:Set(x, y) self.x, self.y = num(x), num(y) end
function Vector2:Clone() return Vector2.New(self.x, self.y) end
function Vector2:SqrMagnitude() return self.x * self.x + self.y * self.y end
function Vector2:Magnitude() return sqrt(self.x * self.x + self.y * self.y) end
function Vector2:Normalize()
  local m = self:Magnitude()
  if m > 1e-5 then self.x, self.y = self.x / m, self.y / m else self.x, self.y = 0, 0 end
  return self
end
function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
function Vector2.Distance(a, b) return (a - b):Magnitude() end
function Vector2.Lerp(a, b, t)
  if t < 0 then t = 0 elseif t > 1 then t = 1 end
  return Vector2.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t)
end
Vector2.__add = function(a, b) return Vector2.New(a.x + b.x, a.y + b.y) end
Vector2.__sub = function(a, b) return Vector2.New(a.x - b.x, a.y - b.y) end
Vector2.__mul = function(a, b)
  if type(a) == "number" then return Vector2.New(b.x * a, b.y * a) end
  if type(b) == "number" then return Vector2.New(a.x * b, a.y * b) end
  return Vector2.New(a.x * b.x, a.y * b.y)
end
Vector2.__div = function(a, d) return Vector2.New(a.x / d, a.y / d) end
Vector2.__unm = function(a) return Vector2.New(-a.x, -a.y) end
Vector2.__eq = function(a, b) return (a - b):SqrMagnitude() < 1e-10 end
Vector2.__tostring = function(a) return fmt("(%.1f, %.1f)", a.x, a.y) end

-- Vector3 ------------------------------------------------------------------
local Vector3 = class("Vector3")
function Vector3.New(x, y, z) return setmetatable({ x = num(x), y = num(y), z = num(z) }, Vector3) end
function Vector3:Set(x, y, z) self.x, self.y, self.z = num(x), num(y), num(z) end
function Vector3:Clone() return Vector3.New(self.x, self.y, self.z) end
function Vector3:SqrMagnitude() return self.x * self.x + self.y * self.y + self.z * self.z end
function Vector3:Magnitude() return sqrt(self:SqrMagnitude()) end
function Vector3:Normalize()
  local m = self:Magnitude()
  if m > 1e-5 then self.x, self.y, self.z = self.x / m, self.y / m, self.z / m else self.x, self.y, self.z = 0, 0, 0 end
  return self
end
function Vector3:Normalized() return self:Clone():Normalize() end
function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function Vector3.Cross(a, b)
  return Vector3.New(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end
function Vector3.Distance(a, b) return (a - b):Magnitude() end
function Vector3.Lerp(a, b, t)
  if t < 0 then t = 0 elseif t > 1 then t = 1 end
  return Vector3.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t)
end
Vector3.__add = function(a, b) return Vector3.New(a.x + b.x, a.y + b.y, a.z + b.z) end
Vector3.__sub = function(a, b) return Vector3.New(a.x - b.x, a.y - b.y, a.z - b.z) end
Vector3.__mul = function(a, b)
  if type(a) == "number" then return Vector3.New(b.x * a, b.y * a, b.z * a) end
  if type(b) == "number" then return Vector3.New(a.x * b, a.y * b, a.z * b) end
  return Vector3.New(a.x * b.x, a.y * b.y, a.z * b.z)
end
Vector3.__div = function(a, d) return Vector3.New(a.x / d, a.y / d, a.z / d) end
Vector3.__unm = function(a) return Vector3.New(-a.x, -a.y, -a.z) end
Vector3.__eq = function(a, b) return (a - b):SqrMagnitude() < 1e-10 end
Vector3.__tostring = function(a) return fmt("(%.1f, %.1f, %.1f)", a.x, a.y, a.z) end

-- Vector4 ------------------------------------------------------------------
local Vector4 = class("Vector4")
function Vector4.New(x, y, z, w) return setmetatable({ x = num(x), y = num(y), z = num(z), w = num(w) }, Vector4) end
function Vector4:Set(x, y, z, w) self.x, self.y, self.z, self.w = num(x), num(y), num(z), num(w) end
function Vector4:Clone() return Vector4.New(self.x, self.y, self.z, self.w) end
function Vector4:Magnitude() return sqrt(self.x * self.x + self.y * self.y + self.z * self.z + self.w * self.w) end
Vector4.__add = function(a, b) return Vector4.New(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) end
Vector4.__sub = function(a, b) return Vector4.New(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w) end
Vector4.__mul = function(a, d) return Vector4.New(a.x * d, a.y * d, a.z * d, a.w * d) end
Vector4.__eq = function(a, b)
  local dx, dy, dz, dw = a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w
  return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10
end
Vector4.__tostring = function(a) return fmt("(%.1f, %.1f, %.1f, %.1f)", a.x, a.y, a.z, a.w) end

-- Quaternion ---------------------------------------------------------------
local Quaternion = class("Quaternion")
function Quaternion.New(x, y, z, w) return setmetatable({ x = num(x), y = num(y), z = num(z), w = w or 1 }, Quaternion) end
function Quaternion:Set(x, y, z, w) self.x, self.y, self.z, self.w = num(x), num(y), num(z), num(w) end
function Quaternion:Clone() return Quaternion.New(self.x, self.y, self.z, self.w) end
function Quaternion.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
function Quaternion.AngleAxis(angle, axis)
  local n = axis:Normalized()
  local half = math.rad(angle) * 0.5
  local s = math.sin(half)
  return Quaternion.New(n.x * s, n.y * s, n.z * s, math.cos(half))
end
Quaternion.__mul = function(a, b)
  if getmetatable(b) == Vector3 then
    local x2, y2, z2 = a.x * 2, a.y * 2, a.z * 2
    local xx, yy, zz = a.x * x2, a.y * y2, a.z * z2
    local xy, xz, yz = a.x * y2, a.x * z2, a.y * z2
    local wx, wy, wz = a.w * x2, a.w * y2, a.w * z2
    return Vector3.New((1 - (yy + zz)) * b.x + (xy - wz) * b.y + (xz + wy) * b.z,
                       (xy + wz) * b.x + (1 - (xx + zz)) * b.y + (yz - wx) * b.z,
                       (xz - wy) * b.x + (yz + wx) * b.y + (1 - (xx + yy)) * b.z)
  end
  return Quaternion.New(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
Quaternion.__eq = function(a, b) return Quaternion.Dot(a, b) > 1 - 1e-6 end
Quaternion.__tostring = function(a) return fmt("(%.1f, %.1f, %.1f, %.1f)", a.x, a.y, a.z, a.w) end

-- Color --------------------------------------------------------------------
local Color = class("Color")
function Color.New(r, g, b, a) return setmetatable({ r = num(r), g = num(g), b = num(b), a = a or 1 }, Color) end
function Color:Set(r, g, b, a) self.r, self.g, self.b, self.a = num(r), num(g), num(b), a or 1 end
Color.__add = function(x, y) return Color.New(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a) end
Color.__sub = function(x, y) return Color.New(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a) end
Color.__mul = function(x, d) return Color.New(x.r * d, x.g * d, x.b * d, x.a * d) end
Color.__eq = function(x, y) return x.r == y.r and x.g == y.g and x.b == y.b and x.a == y.a end
Color.__tostring = function(c) return fmt("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a) end

-- Rect ---------------------------------------------------------------------
local Rect = class("Rect")
function Rect.New(x, y, width, height)
  return setmetatable({ x = num(x), y = num(y), width = num(width), height = num(height) }, Rect)
end
function Rect:Contains(p)
  return p.x >= self.x and p.x < self.x + self.width and p.y >= self.y and p.y < self.y + self.height
end
Rect.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
Rect.__tostring = function(r) return fmt("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height) end

-- Bounds -------------------------------------------------------------------
local Bounds = class("Bounds")
function Bounds.New(center, size)
  return setmetatable({ center = center or Vector3.New(), extents = (size or Vector3.New()) * 0.5 }, Bounds)
end
function Bounds:GetSize() return self.extents * 2 end
function Bounds:Contains(p)
  local c, e = self.center, self.extents
  return p.x >= c.x - e.x and p.x <= c.x + e.x and p.y >= c.y - e.y and p.y <= c.y + e.y
     and p.z >= c.z - e.z and p.z <= c.z + e.z
end
Bounds.__tostring = function(b) return fmt("Center: %s, Extents: %s", tostring(b.center), tostring(b.extents)) end

-- Ray ----------------------------------------------------------------------
local Ray = class("Ray")
function Ray.New(origin, direction)
  return setmetatable({ origin = origin or Vector3.New(), direction = (direction or Vector3.New()):Normalized() }, Ray)
end
function Ray:GetPoint(distance) return self.origin + self.direction * distance end
Ray.__tostring = function(r) return fmt("Origin: %s, Dir: %s", tostring(r.origin), tostring(r.direction)) end

-- RaycastHit ---------------------------------------------------------------
local RaycastHit = class("RaycastHit")
function RaycastHit.New(collider, distance, normal, point, rigidbody, transform)
  return setmetatable({ collider = collider, distance = num(distance), normal = normal or Vector3.New(),
                        point = point or Vector3.New(), rigidbody = rigidbody, transform = transform }, RaycastHit)
end
)lua";
} // namespace

std::string_view BaseScripts::Source() { return kSource; }

} // namespace ZLua
