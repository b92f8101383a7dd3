/*
 * Declares the registration entry for AudioSequenceController, needing no binding headers.
 */
#pragma once
// Lua class "AudioSequenceController".
namespace ZLua {
class LuaState;
}

class Takrel_AudioSequenceControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
