#pragma once
// A small readout in the lower-left corner: the memory in use by a Lua state, a button that
// runs a full Lua collection, and a frame rate over ten frames of scaled time. Draws nothing
// until its owner sets a Lua state, and nothing again once that state is closed.
#include <memory>
#include <string>

#include "platform/engine/core/ScriptBehaviour.h"

namespace ZLua {
class LuaState;
struct StateLink;
} // namespace ZLua

namespace Takrel {

class Statistics : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Statistics, Zemble::ScriptBehaviour)
public:
    static constexpr float LabelHeight = 30.0f;
    static constexpr float LabelWidth = 120.0f;

    // The state to report on; the component does not keep it alive.
    ZLua::LuaState* LuaState() const;
    void SetLuaState(ZLua::LuaState* state);

    // "lua: {0}MB" with kilobytes in megabytes truncated to two decimals.
    static std::string MemoryText(int kilobytes);

    float accumTime = 0.0f;
    int frameCount = 0;
    int fps = 0;

protected:
    void Update() override;
    void OnGUI() override;

private:
    std::shared_ptr<ZLua::StateLink> luaState_;
};

} // namespace Takrel
