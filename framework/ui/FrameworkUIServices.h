#pragma once
// The calls the UI framework makes up the layers, in one table: the sound of a click, played
// by the running game's scripts. Start-up fills a table and installs it once at launch
// (app/startup); without it a click plays nothing.
#include <functional>
#include <string>

struct FrameworkUIServices {
    // Plays a click's sound (its bundle and asset names).
    std::function<void(const std::string& bundleName, const std::string& assetName)> onClick;

    static FrameworkUIServices& Get();
    static void Install(FrameworkUIServices table);
    // An empty table.
    static void Reset();
};
