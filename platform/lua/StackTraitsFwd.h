#pragma once
// StackTraits<T> says how values of T are pushed onto and read from the Lua stack
// (specialisations live in StackTraits.h; binding code may add its own).
namespace ZLua {
template <class T, class = void>
struct StackTraits;
} // namespace ZLua
