#pragma once
// Plays audio items: asks the item for a controller (which takes a pooled audio source and sets
// it up), places it at a position or lets it follow a transform, starts it and keeps it until
// it no longer plays; every frame it updates the playing controllers and finishes the others,
// which gives their sources back to the pool. An engine component on its own persistent game
// object "AudioManager" (made on first use); sources in use hang under it, free ones under its
// child "Audio Source Pool".
//
//   auto player = Takrel::AudioManager::Play(item, actor->transform());
//   co_yield player->WaitFinish();
//   Takrel::AudioManager::PlayAndForget(Takrel::AssetID("audio/ui", "click"));
//
// Plays by name or asset ID load the item through the installed AudioItemLoader (the asset
// pipeline's scriptable-object pool) in a routine on the manager; a failed load logs
// "PlayAndForget {0} failed: {1}" on the "AudioManager" logger.
#include <concepts>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/AudioItem.h"
#include "framework/core/AudioItemLoader.h"
#include "framework/core/AudioSourcePool.h"
#include "framework/core/IAudioController.h"
#include "framework/core/ZembleSingleton.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class Logger;

// What the asset-ID forms take: an asset ID (Takrel::AssetID of the asset pipeline) with its
// two names and its text form.
template <class Id>
concept AudioAssetID = requires(const Id& id) {
    { id.BundleName() } -> std::convertible_to<std::string>;
    { id.AssetName() } -> std::convertible_to<std::string>;
    { id.ToString() } -> std::convertible_to<std::string>;
};

class AudioManager : public ZembleSingleton<AudioManager> {
    ZEMBLE_COMPONENT(AudioManager, ZembleSingleton<AudioManager>)
public:
    // Where a sound plays: the world origin, a world position or a transform to follow.
    using Placement = std::variant<std::monostate, Zemble::Vector3, Zemble::Ref<Zemble::Transform>>;

    static std::shared_ptr<IAudioPlayer> Play(AudioItem* item);
    static std::shared_ptr<IAudioPlayer> Play(AudioItem* item, const Zemble::Vector3& position);
    static std::shared_ptr<IAudioPlayer> Play(AudioItem* item, Zemble::Transform* transform);

    static void PlayAndForget(AudioItem* item) { Play(item); }
    static void PlayAndForget(AudioItem* item, const Zemble::Vector3& position) { Play(item, position); }
    static void PlayAndForget(AudioItem* item, Zemble::Transform* transform) { Play(item, transform); }
    static void PlayAndForget(const std::string& bundleName, const std::string& assetName);
    static void PlayAndForget(const std::string& bundleName, const std::string& assetName, const Zemble::Vector3& position);
    static void PlayAndForget(const std::string& bundleName, const std::string& assetName, Zemble::Transform* transform);
    template <AudioAssetID Id>
    static void PlayAndForget(const Id& assetID) {
        PlayAndForgetLoaded(assetID.BundleName(), assetID.AssetName(), assetID.ToString(), Placement());
    }
    template <AudioAssetID Id>
    static void PlayAndForget(const Id& assetID, const Zemble::Vector3& position) {
        PlayAndForgetLoaded(assetID.BundleName(), assetID.AssetName(), assetID.ToString(), Placement(position));
    }
    template <AudioAssetID Id>
    static void PlayAndForget(const Id& assetID, Zemble::Transform* transform) {
        PlayAndForgetLoaded(assetID.BundleName(), assetID.AssetName(), assetID.ToString(),
                            Placement(Zemble::Ref<Zemble::Transform>(transform)));
    }

    // Stop on every live controller; they leave the list once they no longer play (after their
    // fade-out, if any).
    static void StopAll();

    // The loader of the plays by name and asset ID (shared by every manager); null uninstalls.
    static void SetItemLoader(std::shared_ptr<AudioItemLoader> loader);
    static const std::shared_ptr<AudioItemLoader>& ItemLoader();

    static Logger& logger();

    const std::shared_ptr<AudioSourcePool>& SourcePool() const { return sourcePool_; }
    // The live controllers, in play order.
    const std::vector<AudioControllerPtr>& Controllers() const { return controllers_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<IAudioPlayer> PlayAt(AudioItem* item, const Placement& placement);
    static void PlayAndForgetLoaded(const std::string& bundleName, const std::string& assetName, const std::string& idText,
                                    Placement placement);
    static Zemble::Coroutine LoadAndPlay(std::string bundleName, std::string assetName, std::string idText, Placement placement);
    void EnsurePool();

    std::shared_ptr<AudioSourcePool> sourcePool_;
    std::vector<AudioControllerPtr> controllers_;
};

} // namespace Takrel
