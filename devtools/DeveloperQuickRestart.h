#pragma once
// Developer quick restart: the changed Lua modules, as "a.b|c|", go to the scripts'
// "ExecuteQuickRestart" (an empty text when nothing changed).
#include <string>
#include <vector>

class DeveloperQuickRestart {
public:
    static void Restart();
    static std::string JoinModules(const std::vector<std::string>& modules);
};
