/*
 * Turns static play calls into controllers and drives them from one manager component. Every form
 * of Play ends in PlayAt, which gets a controller from the item, places it, starts it and puts it
 * on the list. Plays by name first run a load coroutine on the manager. Update keeps the
 * controllers that still play and finishes the rest, which returns their sources and their share
 * of the limits, and OnDestroy does the same for whatever is left.
 */
#include "framework/core/AudioManager.h"

#include "framework/core/AudioDummyController.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::AudioManager)

namespace Takrel {

namespace {
std::shared_ptr<AudioItemLoader>& LoaderSlot() {
    // Made on first use, so a loader can be installed from another file's static initialiser, and
    // no manager has to exist yet.
    static std::shared_ptr<AudioItemLoader> loader;
    return loader;
}
} // namespace

Logger& AudioManager::logger() {
    static Logger& l = LogSystem::GetLogger("AudioManager");
    return l;
}

void AudioManager::SetItemLoader(std::shared_ptr<AudioItemLoader> loader) { LoaderSlot() = std::move(loader); }

const std::shared_ptr<AudioItemLoader>& AudioManager::ItemLoader() { return LoaderSlot(); }

void AudioManager::Awake() {
    Zemble::Debug::Assert(sourcePool_ == nullptr, "AudioManager: the audio source pool already exists", this);
    EnsurePool();
}

void AudioManager::EnsurePool() {
    // Both Awake and PlayAt come through here; whichever is first creates the pool.
    if (sourcePool_) return;
    auto* cache = Zemble::GameObject::Create("Audio Source Pool");
    cache->transform()->SetParent(transform(), false);
    sourcePool_ = std::make_shared<AudioSourcePool>(transform(), cache->transform());
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item) { return PlayAt(item, Placement()); }

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item, const Zemble::Vector3& position) {
    return PlayAt(item, Placement(position));
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item, Zemble::Transform* transform) {
    return PlayAt(item, Placement(Zemble::Ref<Zemble::Transform>(transform)));
}

std::shared_ptr<IAudioPlayer> AudioManager::PlayAt(AudioItem* item, const Placement& placement) {
    if (!item) {
        Zemble::Debug::Assert(false, "AudioManager.Play: the audio item is null");
        return AudioDummyController::Default();
    }
    AudioManager* manager = Instance();
    if (!manager) return AudioDummyController::Default();
    manager->EnsurePool();
    // A refused play yields the dummy, which then goes through the same placing, starting and
    // listing as a real controller, so no caller has to test for it.
    AudioControllerPtr controller = item->Play(manager->sourcePool_);
    if (const auto* position = std::get_if<Zemble::Vector3>(&placement)) {
        controller->SetPosition(*position);
    } else if (const auto* transform = std::get_if<Zemble::Ref<Zemble::Transform>>(&placement)) {
        // Stores only the target; the controller copies its transform on each Update. With a null
        // transform nothing is followed.
        controller->SetTransform(transform->get());
    } else {
        controller->SetPosition(Zemble::Vector3::zero);
    }
    controller->Play();
    manager->controllers_.push_back(controller);
    return controller;
}

void AudioManager::PlayAndForget(const std::string& bundleName, const std::string& assetName) {
    // The joined text is used only in the error log: "ui" and "click" become "ui: click".
    PlayAndForgetLoaded(bundleName, assetName, bundleName + ": " + assetName, Placement());
}

void AudioManager::PlayAndForget(const std::string& bundleName, const std::string& assetName, const Zemble::Vector3& position) {
    PlayAndForgetLoaded(bundleName, assetName, bundleName + ": " + assetName, Placement(position));
}

void AudioManager::PlayAndForget(const std::string& bundleName, const std::string& assetName, Zemble::Transform* transform) {
    PlayAndForgetLoaded(bundleName, assetName, bundleName + ": " + assetName,
                        Placement(Zemble::Ref<Zemble::Transform>(transform)));
}

void AudioManager::PlayAndForgetLoaded(const std::string& bundleName, const std::string& assetName, const std::string& idText,
                                       Placement placement) {
    AudioManager* manager = Instance();
    if (!manager) return;
    manager->StartCoroutine(LoadAndPlay(bundleName, assetName, idText, std::move(placement)));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's strings could dangle after the first suspension.
Zemble::Coroutine AudioManager::LoadAndPlay(std::string bundleName, std::string assetName, std::string idText,
                                            Placement placement) {
    // The local copy keeps this loader alive if SetItemLoader swaps it during the load, and makes
    // sure the asset is freed through the loader that loaded it.
    std::shared_ptr<AudioItemLoader> loader = ItemLoader();
    if (!loader) {
        logger().LogError("PlayAndForget {0} failed: {1}", idText, std::string("no audio item loader is installed"));
        co_return;
    }
    std::shared_ptr<AudioItemLoad> load = loader->Load(bundleName, assetName);
    // Suspends until the load is over; the error and the object are meant to be read only after
    // that.
    co_yield load;
    std::string error = load->Error();
    if (!error.empty()) {
        logger().LogError("PlayAndForget {0} failed: {1}", idText, error);
        co_return;
    }
    Zemble::Object* asset = load->GetObject();
    // An asset of another type casts to null, which PlayAt reports and answers with the dummy. The
    // asset itself is still handed back below.
    PlayAt(dynamic_cast<AudioItem*>(asset), placement);
    // The controller holds the item until it finishes; the pool's reference goes back now.
    if (asset) loader->Free(asset);
}

void AudioManager::StopAll() {
    // Checked first so that stopping does not create a manager just to find nothing playing.
    if (!InstanceExisted()) return;
    // A copy: a controller's Stop must not see the list change under it.
    std::vector<AudioControllerPtr> live = Instance()->controllers_;
    // Nothing is removed here. Fading controllers still need their updates, and Update finishes
    // each one when it no longer plays.
    for (const auto& controller : live) controller->Stop();
}

void AudioManager::Update() {
    // Compacts the list in place and keeps the play order: if B of A, B, C has ended, C moves to
    // slot 1 and the list shrinks to two. A slot is written only after it has been read, as kept
    // never passes i.
    size_t kept = 0;
    for (size_t i = 0; i < controllers_.size(); ++i) {
        // A shared copy, not a reference: the controller stays alive and reachable even if its
        // calls start another sound and the list reallocates.
        AudioControllerPtr controller = controllers_[i];
        if (controller->IsPlaying()) {
            controller->Update();
            controllers_[kept++] = std::move(controller);
        } else {
            controller->FinshAudio();
        }
    }
    controllers_.resize(kept);
}

void AudioManager::OnDestroy() {
    // Stopped sounds are also finished here: nothing drives them once the manager is gone, and
    // their plays would otherwise count against their items' limits for good.
    std::vector<AudioControllerPtr> live = std::move(controllers_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    controllers_.clear();
    // Stop alone may just begin a fade-out that no Update would complete, so the second loop
    // finishes the controllers regardless of their fades.
    for (const auto& controller : live) controller->Stop();
    for (const auto& controller : live) controller->FinshAudio();
    ZembleSingleton<AudioManager>::OnDestroy();
}

} // namespace Takrel
