#pragma once
// The callback types of the native bridge whose texts may be absent (Java's null reaches Lua as
// nil). They are not among the registry's delegate rows, so a Lua function given for one would
// get the layer's plain adapter; Install gives them the registry's bridges instead, with the
// weak record per function and the guard that makes a call into a disposed Lua state do
// nothing. Idempotent; every native binding calls it from its Register.
class NativeCallbackTypes {
public:
    static void Install();
};
