#pragma once
// Marks a terrain layer's object with the layer path it had when it was assigned, so the
// layer finds it again after it was moved or renamed.
#include <string>

#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainLayerObjectProxy : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(TerrainLayerObjectProxy, Zemble::ScriptBehaviour)
public:
    std::string orignalLayerPath;

    // The object of the first proxy (active objects, depth first, roots in scene order) of the
    // loaded active scene whose path equals `path`; null otherwise.
    static Zemble::GameObject* SearchLayerObject(const std::string& path);
};

} // namespace Vesk::Rendering::SRP::Terrain
