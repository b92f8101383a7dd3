/*
 * Hands a scene's instanced draw groups to the shared GPUInstances registry and takes them out
 * again. Registration stores one id per group in instancingIds, and removal works from those ids
 * alone, not from the instances list.
 */
#include "render/modules/SRPScene.h"

#include "platform/engine/core/ValueCodecs.h"
#include "render/modules/GPUInstances.h"

namespace Vesk::Rendering::SRP::Modules {

ZEMBLE_RECORD(InstancingDrawItem, ZEMBLE_MEMBER(mesh), ZEMBLE_MEMBER(material), ZEMBLE_MEMBER(oddNegativeScaling),
              ZEMBLE_MEMBER(matrices), ZEMBLE_MEMBER(lightmapIndex), ZEMBLE_MEMBER(lightmapScaleOffsets))

ZEMBLE_REGISTER_COMPONENT(SRPScene, ZEMBLE_FIELD(assetMask), ZEMBLE_FIELD(instancingObjectsBake), ZEMBLE_FIELD(instances))

void SRPScene::SetInstances(std::vector<InstancingDrawItem> items) {
    // RegisterInstances would drop the old ids too, but here they go while the old items still
    // exist.
    UnregisterInstances();
    instances = std::move(items);
    RegisterInstances();
}

void SRPScene::RegisterInstances() {
    // Set while disabled, the groups are registered already; enabling must not add them again.
    UnregisterInstances();
    GPUInstances& registry = GPUInstances::Instance();
    for (const InstancingDrawItem& item : instances)
        instancingIds.push_back(registry.AddInstancing(item.mesh.get(), item.material.get(), item.matrices,
                                                       item.oddNegativeScaling, item.lightmapIndex,
                                                       item.lightmapScaleOffsets));
}

// Clearing the ids makes a repeated call do nothing, so OnDisable followed by OnDestroy removes
// each group once.
void SRPScene::UnregisterInstances() {
    GPUInstances& registry = GPUInstances::Instance();
    for (int32_t id : instancingIds) registry.RemoveInstancing(id);
    instancingIds.clear();
}

} // namespace Vesk::Rendering::SRP::Modules
