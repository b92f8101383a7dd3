#include "devtools/RuntimeViewName.h"

const std::string RuntimeViewName::Login = "登陆";
const std::string RuntimeViewName::Tool = "工具栏";
const std::string RuntimeViewName::Gm = "GM调试";
const std::string RuntimeViewName::Scene = "场景编辑";
const std::string RuntimeViewName::LuaProfiler = "luaProfiler";
const std::string RuntimeViewName::DebugWindow = "调试窗口";
