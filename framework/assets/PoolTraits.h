#pragma once
// The rules of the six asset pools as data: one row per pool. The pool and cache templates
// (AssetPool, AssetCache) read everything that differs between pools from here.
#include <string>

#include "framework/assets/AssetID.h"

namespace Zemble {
class GameObject;
class Sprite;
class Texture;
class Material;
class Font;
class ScriptableObject;
} // namespace Zemble

namespace Takrel {

// Which clock a pool measures release delays with.
enum class PoolClock {
    FrameTime,  // scaled game time at the start of the frame
    RealTime,   // real time since start-up
};

// The suffix a queued pool appends to asset names that lack it.
enum class NameSuffix {
    None,          // the name is not changed
    Prefab,        // ".prefab"
    Png,           // ".png"
    PngUnlessJpg,  // ".png", unless the name ends with ".png" or ".jpg"
};

struct PoolTraits {
    const char* poolName;   // logger name of the pool
    const char* cacheName;  // logger name of its entries
    // The engine type requested from the facade ("" asks for any type; the pool checks).
    const char* requestType;
    NameSuffix suffix;
    // Queued pools throttle loads of locally cached bundles, take isSync, normalise names.
    bool queued;
    int maxLoadingCount;
    // Seconds between timed sweeps (0: every frame) and evictions per sweep (0: no cap).
    float sweepInterval;
    int sweepCap;
    float defaultReleaseAfterFree;
    PoolClock clock;
    // New entries take the pool's current default delay (else they keep defaultReleaseAfterFree).
    bool entryTakesPoolDefault;
    // Eviction unloads the asset itself from memory before the bundle use goes back.
    bool unloadAssetOnEvict;

    // Messages (nullptr: this pool has none).
    const char* freeNull;          // error, pool logger
    const char* wrongType;         // entry error, "{0}" the AssetID text
    const char* loadedTwice;       // warning, cache logger, "{0}" the AssetID text
    const char* negativeCount;     // engine console error, "{0}" id, "{1}" count
    const char* negativeQueue;     // engine console error, followed by the count
    const char* retainNull;        // error, pool logger

    // Now on this pool's clock.
    float Now() const;
    // The key a request for `id` uses (suffix rule, then the asset name lower-cased).
    AssetID Normalise(const AssetID& id) const;
};

// The shared warning of every pool for an asset it did not hand out.
inline constexpr const char* kNotAllocatedByPool = "Try to free an instance {0} not allocated by this pool.";

// The name of the manifest bundle the pools start the asset pipeline with.
inline constexpr const char* kPoolManifestBundle = "AssetBundle";
// Starts the asset pipeline (AssetManager::LoadLocalManifest) unless it already runs: the
// pools are the first users of the facade, and without its per-frame step no load ends and
// no bundle use given back is ever unloaded.
void EnsureAssetPipeline();
// Empties the six asset pools (prefab, sprite, texture, material, font, scriptable), as a
// restart of the game does; the game-object pool is left alone.
void ResetAssetPools();
// True while the manifest that EnsureAssetPipeline asked for is still being read: loads made
// in that time wait for it, rather than failing for want of a manifest.
bool AssetPipelineStarting();

// The row of the pool that holds T.
template <class T>
const PoolTraits& PoolTraitsOf();
template <>
const PoolTraits& PoolTraitsOf<Zemble::GameObject>();
template <>
const PoolTraits& PoolTraitsOf<Zemble::Sprite>();
template <>
const PoolTraits& PoolTraitsOf<Zemble::Texture>();
template <>
const PoolTraits& PoolTraitsOf<Zemble::Material>();
template <>
const PoolTraits& PoolTraitsOf<Zemble::Font>();
template <>
const PoolTraits& PoolTraitsOf<Zemble::ScriptableObject>();

} // namespace Takrel
