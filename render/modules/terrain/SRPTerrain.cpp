/*
 * Swaps the built terrain asset through Refresh, which releases what activeData holds, adopts
 * terrainData and builds again when enabled. Enabling, disabling and a changed reference reach it
 * through isDirty, since it returns at once while the flag is clear.
 */
#include "render/modules/terrain/SRPTerrain.h"

#include "platform/engine/core/GameObject.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/driver/SRPEngine.h"

namespace Vesk::Rendering::SRP::Terrain {

ZEMBLE_REGISTER_COMPONENT(SRPTerrain, ZEMBLE_FIELD(terrainData))

void SRPTerrain::SetDirty(bool refreshNow) {
    isDirty = true;
    if (refreshNow) Refresh();
}

void SRPTerrain::Dispose() {
    if (activeData) {
        activeData->Dispose();
        activeData = {};
    }
}

void SRPTerrain::Refresh() {
    if (!isDirty) return;
    isDirty = false;
    if (activeData) {
        // Released through activeData, because terrainData may already name the new asset and the
        // old one would then keep its build.
        activeData->ReleaseLayers();
        activeData->ReleaseDetails();
        activeData->heightmap.ReleaseTexture();
        SRPEngine::RemoveAsset(activeData.get());
    }
    if (terrainData) terrainData->terrainObject = gameObject();
    activeData = terrainData;
    if (isActiveAndEnabled() && isEnabled && activeData) {
        activeData->BuildLayers();
        activeData->BuildDetails();
    }
}

void SRPTerrain::OnEnable() {
    isDirty = true;
    isEnabled = true;
    Refresh();
    Terrains::Instance().AddTerrain(this);
}

void SRPTerrain::Start() {
    if (activeData) SRPEngine::AddAsset(activeData.get(), true);
}

void SRPTerrain::Update() {
    if (terrainData.get() != activeData.get()) isDirty = true;
    Refresh();
    // A terrain rebuilt after DisposeAllTerrains is drawn and disposed with the others again.
    if (isEnabled && activeData) Terrains::Instance().AddTerrain(this);
}

void SRPTerrain::OnDisable() {
    Terrains::Instance().RemoveTerrain(this);
    isDirty = true;
    // Cleared before Refresh, so that call releases the build and skips making a new one.
    isEnabled = false;
    Refresh();
}

void SRPTerrain::OnDestroy() {
    if (activeData) {
        SRPEngine::RemoveAsset(activeData.get());
        activeData->Dispose();
        activeData = {};
    }
}

} // namespace Vesk::Rendering::SRP::Terrain
