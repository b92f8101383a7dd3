#pragma once
// Profiler sample markers for the scripts (and the event dispatcher around its queues). They
// do nothing in this build unless a profiler listens (developer tools, tests). Registered in
// Lua by the re-registration hook.
#include <functional>
#include <string>
#include <string_view>

class ScriptProfile {
public:
    ScriptProfile() = default;
    static void AddProfileBeginSample(std::string_view name);
    static void AddProfileEndSample();

    // name for a begin, empty for an end; null stops listening.
    using Listener = std::function<void(std::string_view name, bool begin)>;
    static void SetListener(Listener listener);
};

using LuaProfileMarkers = ScriptProfile;
