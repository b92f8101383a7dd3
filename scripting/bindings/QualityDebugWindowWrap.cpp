#include "platform/engine/base/Debug.h"
#include "platform/lua/Bind.h"
#include "scene/QualityDebugWindow.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "QualityDebugWindow".
class QualityDebugWindowWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(QualityDebugWindowWrap);

namespace {

// The window changes the pipeline's quality switches for the whole game: like the developer
// GUI, scripts may open it only in a development build.
void CreateDebugWindow() {
    if (!Zemble::Debug::isDebugBuild()) {
        Zemble::Debug::LogWarning("[QualityDebugWindow] the quality window opens only in a development build");
        return;
    }
    QualityDebugWindow::CreateDebugWindow();
}

} // namespace

void QualityDebugWindowWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    StaticLibraryBuilder(state, "QualityDebugWindow")
        .Method<&CreateDebugWindow>("CreateDebugWindow")
        .Method<&QualityDebugWindow::CloseDebugWindow>("CloseDebugWindow")
        .End();
}
