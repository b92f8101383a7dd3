#pragma once
// The calls the developer tools make to the game's own parts, in one table: a loaded effect's
// render order, and the scene test driver on a loaded map. Start-up fills a table and installs
// it once at launch (app/startup); an empty entry is skipped.
#include <functional>

namespace Zemble {
class GameObject;
}

struct DevtoolsServices {
    // Sorts a loaded effect's renderers (the scene effects' order).
    std::function<void(Zemble::GameObject*)> refreshRenderOrder;
    // Adds the scene test driver to a loaded map's "Main" object.
    std::function<void(Zemble::GameObject* main)> addSceneDriver;

    static DevtoolsServices& Get();
    static void Install(DevtoolsServices table);
    // An empty table.
    static void Reset();
};
