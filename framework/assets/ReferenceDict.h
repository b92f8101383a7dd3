#pragma once
// Finds the reference object (PrefabReference, SpriteReference) of a clone or UI image by its
// instance id, collects the releases of reference objects that were destroyed (from any
// thread) and hands them to the pools on the main thread.
//
// Its per-frame step (Update) is a Scheduler frame listener that the first reference made
// registers, so queued releases are carried out within a frame.
#include <memory>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Sprite.h"

namespace Zemble::UI {
class Image;
}

namespace Takrel {

class PrefabReference;
class SpriteReference;

class ReferenceDict {
public:
    // The clone's reference object (made and tied to a PrefabReferenceHolder on the clone when
    // missing), pointed at the template.
    static std::shared_ptr<PrefabReference> AddPrefabReference(Zemble::GameObject* clone, Zemble::GameObject* prefab);
    // The same for a UI image and its sprite (SpriteReferenceHolder).
    static std::shared_ptr<SpriteReference> AddSpriteReference(Zemble::UI::Image* image, Zemble::Sprite* sprite);

    // Queue one release; callable from any thread.
    static void ReleasePrefab(Zemble::GameObject* prefab);
    static void ReleaseSprite(Zemble::Sprite* sprite);

    // Frees the queued sprites, then the queued templates (main thread), and now and then
    // drops the map entries of reference objects that are gone.
    static void Update();

    // Diagnostics and tests.
    static size_t PendingPrefabCount();
    static size_t PendingSpriteCount();
    static size_t PrefabEntryCount();
    static size_t SpriteEntryCount();
    // Forgets pending releases and map entries and restarts the purge clock (tests, restart).
    static void Reset();
};

} // namespace Takrel
