#pragma once
// The calls the scene folder makes up the layers, in one table: the development bundles'
// templates for the developer scene driver, and the scene LOD's renderers and culling switch
// for the scene optimisation. Start-up fills a table and installs it once at launch
// (app/startup); an empty entry is skipped, as if the service did not exist.
#include <functional>
#include <string>
#include <vector>

namespace Zemble {
class GameObject;
class Renderer;
}

struct SceneServices {
    // Loads an object template from the development bundles; null when it is missing.
    std::function<Zemble::GameObject*(const std::string& bundle, const std::string& asset)> loadGameObject;
    // Collects the renderers the LOD object streams; false when it has no usable LOD data.
    std::function<bool(Zemble::GameObject* lodObject, std::vector<Zemble::Renderer*>& out)> lodRenderers;
    // Switches the scene LOD's own culling.
    std::function<void(Zemble::GameObject* lodObject, bool enable)> lodCulling;

    static SceneServices& Get();
    static void Install(SceneServices table);
    // An empty table.
    static void Reset();
};
