#pragma once
// The struct module: binary packing in the classic format-string form.
//   struct.pack(fmt, ...) -> string      struct.unpack(fmt, s [, i]) -> values..., next
//   struct.size(fmt) -> bytes
// Options: ">" big, "<" little, "=" native endian; "![n]" maximum alignment (default 1);
// "x" pad byte; "b"/"B" char, "h"/"H" short, "l"/"L" long, "T" size_t, "i[n]"/"I[n]" int of
// n bytes (1-8); "f" float, "d" double, "n" Lua number; "s" zero-terminated string; "c[n]" n
// chars ("c0": the string's length when packing, the previous number when unpacking); " " skip.
#include <lua.hpp>

extern "C" int luaopen_struct(lua_State* L);
