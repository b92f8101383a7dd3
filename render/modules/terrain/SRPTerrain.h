#pragma once
// The scene component of a terrain: builds its asset's layers and details while enabled and
// rebuilds when the asset is swapped.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/modules/terrain/SRPTerrainData.h"

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrain : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SRPTerrain, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<SRPTerrainData> terrainData;
    // The asset whose layers and details are built; differs from terrainData for a frame
    // after a swap.
    Zemble::Ref<SRPTerrainData> activeData;
    bool isDirty = false;
    bool isEnabled = false;

    void SetDirty(bool refreshNow);
    void Dispose();
    void Refresh();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Vesk::Rendering::SRP::Terrain
