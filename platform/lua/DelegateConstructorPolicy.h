#pragma once
// Whether the Lua delegate constructor of a delegate type refuses nil. Most constructors take
// nil for the type's shared do-nothing delegate; a type whose delegate is a required data
// source specialises this to true, so a missing function is an argument error at the call
// that made it, not an empty list later. Kept apart from the bridges so that the declaring
// headers can specialise it without pulling in the Lua headers.
namespace ZLua {

template <class D>
inline constexpr bool kConstructorNeedsFunction = false;

} // namespace ZLua
