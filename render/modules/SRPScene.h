#pragma once
// The scene component that brings a scene's baked instanced groups to the instancing registry
// while it is enabled.
#include <cstdint>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/InstancingDrawItem.h"

namespace Vesk::Rendering::SRP::Modules {

class SRPScene : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SRPScene, Zemble::ScriptBehaviour)
public:
    AssetMaskFlag assetMask = AssetMaskFlag::Scene;
    Zemble::Ref<Zemble::GameObject> instancingObjectsBake;  // the offline bake's source only
    std::vector<InstancingDrawItem> instances;
    std::vector<int32_t> instancingIds;

    void SetInstances(std::vector<InstancingDrawItem> items);
    // Registers every group; groups registered before are removed first, so none is held twice.
    void RegisterInstances();
    void UnregisterInstances();

protected:
    void OnEnable() override { RegisterInstances(); }
    void OnDisable() override { UnregisterInstances(); }
    // Groups set while disabled go with the component too.
    void OnDestroy() override { UnregisterInstances(); }
};

} // namespace Vesk::Rendering::SRP::Modules
