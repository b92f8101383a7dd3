#pragma once
// SceneRoots: the ordered root transforms of each scene (handle 0: the templates), engine use.
#include <vector>

#include "platform/engine/core/Scene.h"

namespace Zemble {

class Transform;

class SceneRoots {
public:
    static std::vector<Transform*>& Of(int sceneHandle);
    static void Drop(int sceneHandle);
    // Loaded scenes in load order, the survivors' scene last.
    static std::vector<Scene> LoadedScenes();
};

} // namespace Zemble
