/*
 * Builds the diagnostic rows by joining the rectangle packer's places with the atlas's keys and
 * live requests through the sprite id. It changes nothing in the atlas, and an atlas without a
 * rectangle packer gives just its texture.
 */
#include "ui/atlas/DynamicAtlasDebug.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "ui/atlas/DynamicAtlas.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

namespace {
// Walks up the parents and puts each name in front, so an Icon below Panel below Root gives
// "Root/Panel/Icon". A receiver that is not a component, or has no game object, gives an empty
// string.
std::string HierarchyPath(const ISpritePackCallbackReceiver* receiver) {
    const auto* component = dynamic_cast<const Zemble::Component*>(receiver);
    if (!component || !component->gameObject()) return {};
    std::string path;
    for (const Zemble::Transform* t = component->transform(); t; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}
} // namespace

DynamicAtlasDebugData DynamicAtlasDebug::Snapshot(const DynamicAtlas& atlas) {
    DynamicAtlasDebugData data;
    data.texture = atlas.packedTexture();
    const RectPacker* packer = atlas.rectPacker();
    if (!packer) return data;
    for (const PackedRect& placed : packer->PackedRects()) {
        SpritePackDebugData row;
        row.id = placed.id;
        // Keys outlive their requests, so a removed rectangle still shows its path and source
        // rectangle, but has no live record and hence no receiver paths.
        if (const AtlasEntryKey* key = atlas.FindKey(placed.id)) {
            row.path = key->path;
            row.rect = key->rect;
        }
        if (const SpritePackData* live = atlas.FindSpritePack(placed.id))
            for (const ISpritePackCallbackReceiver* r : live->receivers) row.receiverPaths.push_back(HierarchyPath(r));
        row.packedRect = Zemble::Rect(float(placed.x), float(placed.y), float(placed.width), float(placed.height));
        row.state = packer->IsRemoved(placed.id) ? SpritePackDebugDataState::Removed : SpritePackDebugDataState::Packed;
        data.sprites.push_back(std::move(row));
    }
    // These rows keep id 0, which no sprite has, since sprite ids start at 1.
    for (const FreeArea& area : packer->FreeAreas()) {
        SpritePackDebugData row;
        row.packedRect = Zemble::Rect(float(area.x), float(area.y), float(area.width), float(area.height));
        row.state = SpritePackDebugDataState::Free;
        data.sprites.push_back(std::move(row));
    }
    return data;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
