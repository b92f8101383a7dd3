/*
 * Holds one row of settings per pooled asset type and hands it out through PoolTraitsOf, so names,
 * limits, delays and messages are data rather than code per pool. The PoolTraits methods read
 * their row to pick a clock and to bring asset names into one form. Apart from the table, the code
 * starts the asset pipeline from its local manifest, remembers that read while it is under way,
 * and resets the six asset pools together.
 */
#include "framework/assets/PoolTraits.h"

#include <algorithm>

#include "framework/assets/AssetManager.h"
#include "framework/assets/FontPool.h"
#include "framework/assets/MaterialPool.h"
#include "framework/assets/PrefabPool.h"
#include "framework/assets/ScriptablePool.h"
#include "framework/assets/SpritePool.h"
#include "framework/assets/TexturePool.h"
#include "framework/assets/WaitLoadAsset.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {

// clang-format off
//                        pool              cache              request             suffix                     queued max interval cap delay clock                  poolDefault unloadAsset
const PoolTraits kPrefab{"PrefabPool",     "PrefabCache",     "GameObject",       NameSuffix::Prefab,        true,  1,  1.0f,    5,  30.0f, PoolClock::FrameTime, true,       false,
    "Try to free a null Prefab.", "This asset: {0} is not a GameObject", "The prefab {0} has been loaded.",
    "[PrefabCache] referenceCount is error {0} {1}", "[PrefabPool] loadingCount is occur error ", "Try to Retain a null Prefab."};
const PoolTraits kSprite{"SpritePool",     "SpriteCache",     "Sprite",           NameSuffix::Png,           true,  4,  1.0f,    5,  30.0f, PoolClock::FrameTime, true,       false,
    "Try to free a null Sprite.", "The asset {0} is not a Sprite.", "The sprite {0} has been loaded.",
    "[SpriteCache] referenceCount is error {0} {1}", "[SpritePool] loadingCount is occur error ", "Try to Retain a null sprite."};
// Differs from the other queued rows: the delay is 15 rather than 30, unloadAsset is set,
// poolDefault is not, and there is no message for retaining null.
const PoolTraits kTexture{"TexturePool",   "TextureCache",    "",                 NameSuffix::PngUnlessJpg,  true,  3,  1.0f,    1,  15.0f, PoolClock::FrameTime, false,      true,
    "Try to free a null Texture.", "This asset: {0} is not a Texture", "The texture {0} has been loaded.",
    "[TextureCahce] referenceCount is error {0} {1}", "[TexturePool] loadingCount is occur error ", nullptr};
// The unqueued rows (this one and the two below) leave max, interval and cap at zero and the last
// three messages null, so code that logs those messages must not run for them.
const PoolTraits kMaterial{"MaterialPool", "MaterialCache",   "Material",         NameSuffix::None,          false, 0,  0.0f,    0,  30.0f, PoolClock::RealTime,  false,      false,
    "Try to free a null Material.", "The asset {0} is not a Material.", "The material {0} has been loaded.",
    nullptr, nullptr, nullptr};
const PoolTraits kFont{"FontPool",         "FontCache",       "Font",             NameSuffix::None,          false, 0,  0.0f,    0,  30.0f, PoolClock::RealTime,  false,      false,
    "Try to free a null Font.", "The asset {0} is not a Font.", "The font {0} has been loaded.",
    nullptr, nullptr, nullptr};
const PoolTraits kScriptable{"ScriptablePool", "ScriptableCache", "ScriptableObject", NameSuffix::None,      false, 0,  0.0f,    0,  30.0f, PoolClock::RealTime,  false,      false,
    "Try to free a null ScriptableObject.", "The asset {0} is not a ScriptableObject.", "The scriptable object {0} has been loaded.",
    nullptr, nullptr, nullptr};
// clang-format on

} // namespace

namespace {
// The manifest read in progress; null when none has been started or the last one is over.
std::shared_ptr<WaitLoadAsset>& StartingManifest() {
    static std::shared_ptr<WaitLoadAsset> wait;
    return wait;
}
} // namespace

// Asking also tidies up: the stored request is dropped once the pipeline has stopped, the manifest
// is there or the wait has ended. A read that ended without a manifest therefore no longer counts
// as starting.
bool AssetPipelineStarting() {
    std::shared_ptr<WaitLoadAsset>& wait = StartingManifest();
    // A reset of the pipeline (a restart) drops the read along with the pipeline that ran it:
    // nothing steps it any more, so waiting for it would wait for good.
    if (wait && (!AssetManager::IsRunning() || AssetManager::HasManifest() || !wait->keepWaiting())) wait.reset();
    return wait != nullptr;
}

void EnsureAssetPipeline() {
    // A start still reading its manifest counts as running: its per-frame step may not be
    // listed yet, and a second start would open the manifest bundle twice.
    if (AssetManager::IsRunning() || AssetPipelineStarting()) return;
    StartingManifest() = AssetManager::LoadLocalManifest(kPoolManifestBundle);
}

// GameObjectPool is not among these and has its own Reset, although its caches hold templates
// taken from PrefabPool.
void ResetAssetPools() {
    PrefabPool::Instance().Reset();
    SpritePool::Instance().Reset();
    TexturePool::Instance().Reset();
    MaterialPool::Instance().Reset();
    FontPool::Instance().Reset();
    ScriptablePool::Instance().Reset();
}

// Times are comparable only within one clock: prefab, sprite and texture rows use the frame time,
// the other three the real time since startup.
float PoolTraits::Now() const {
    return clock == PoolClock::FrameTime ? Zemble::Time::time() : Zemble::Time::realtimeSinceStartup();
}

// Gives different spellings of one asset the same key. With Png, "Hero", "hero.png" and "Hero.PNG"
// all become "hero.png". Applying it again changes nothing, so an id may safely pass through
// twice.
AssetID PoolTraits::Normalise(const AssetID& id) const {
    // These rows keep the name exactly as given, case included, so "Stone" and "stone" remain
    // different names.
    if (suffix == NameSuffix::None) return id;
    std::string name = id.AssetName();
    // Suffixes are matched without regard to case: "Hero.PREFAB" already is a template name and
    // must not become "hero.prefab.prefab".
    switch (suffix) {
    case NameSuffix::Prefab:
        if (!Zemble::AsciiText::EndsWithIgnoreCase(name, ".prefab")) name += ".prefab";
        break;
    case NameSuffix::Png:
        if (!Zemble::AsciiText::EndsWithIgnoreCase(name, ".png")) name += ".png";
        break;
    case NameSuffix::PngUnlessJpg:
        // Here "Photo.JPG" becomes "photo.jpg", while the Png rule above would make it
        // "photo.jpg.png".
        if (!Zemble::AsciiText::EndsWithIgnoreCase(name, ".png") && !Zemble::AsciiText::EndsWithIgnoreCase(name, ".jpg")) name += ".png";
        break;
    case NameSuffix::None:
        break;
    }
    name = Zemble::AsciiText::ToLower(name);
    // Copying the id first carries over everything but the asset name, and the caller's id stays
    // as it was.
    AssetID normalised = id;
    normalised.SetAssetName(std::move(name));
    return normalised;
}

// The asset type picks the row at compile time; a new pooled type needs both a row above and a
// specialisation here.
template <>
const PoolTraits& PoolTraitsOf<Zemble::GameObject>() { return kPrefab; }
template <>
const PoolTraits& PoolTraitsOf<Zemble::Sprite>() { return kSprite; }
template <>
const PoolTraits& PoolTraitsOf<Zemble::Texture>() { return kTexture; }
template <>
const PoolTraits& PoolTraitsOf<Zemble::Material>() { return kMaterial; }
template <>
const PoolTraits& PoolTraitsOf<Zemble::Font>() { return kFont; }
template <>
const PoolTraits& PoolTraitsOf<Zemble::ScriptableObject>() { return kScriptable; }

} // namespace Takrel
