#pragma once
// The names of the developer windows: registry keys and window titles.
#include <string>

class RuntimeViewName {
public:
    static const std::string Login;
    static const std::string Tool;
    static const std::string Gm;
    static const std::string Scene;
    static const std::string LuaProfiler;  // no window registers under it
    static const std::string DebugWindow;
};
