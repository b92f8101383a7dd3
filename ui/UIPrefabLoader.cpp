/*
 * Creates a template's instance on enable, at once or after an asynchronous load, and hands it to
 * one waiting callback. Both ways end in Create. While instance_ is set, further enables do
 * nothing and Wait answers immediately.
 */
#include "ui/UIPrefabLoader.h"

#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/WaitLoadObject.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

void UIPrefabLoaderBase::Wait(Callback callback) {
    if (instance_) {
        if (callback) callback(instance_.get());
        return;
    }
    pending_ = std::move(callback);
}

void UIPrefabLoaderBase::Create(Zemble::GameObject* prefab) {
    if (!prefab) return;
    auto* made = static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(prefab, transform()));
    if (!made) return;
    instance_ = made;
    if (pending_) {
        // The slot is emptied before the call, so the callback runs once. With instance_ already
        // set, a Wait made from inside it is answered at once.
        Callback callback = std::move(pending_);
        pending_ = nullptr;
        callback(made);
    }
}

void UIPrefabLoaderSync::OnEnable() {
    if (instance_) return;
    if (!prefab) {
        Zemble::Debug::LogError("UIPrefabLoaderSync: no template to instantiate.", this);
        return;
    }
    Create(prefab.get());
}

namespace {
UIPrefabLoaderAsync::LoadFunction& Loader() {
    static auto* load = new UIPrefabLoaderAsync::LoadFunction();  // lives for the process
    return *load;
}
} // namespace

void UIPrefabLoaderAsync::SetLoadFunction(LoadFunction load) { Loader() = std::move(load); }

void UIPrefabLoaderAsync::OnEnable() {
    // One load at a time: a re-enable while loading waits for the running one.
    if (instance_ || load_.isRunning()) return;
    load_ = StartCoroutine(Load());
}

Zemble::Coroutine UIPrefabLoaderAsync::Load() {
    // A copy, so calling SetPrefab during the wait changes neither this load nor its error text.
    const Takrel::AssetID id = prefab;
    std::shared_ptr<Takrel::WaitLoadObject> wait =
        Loader() ? Loader()(id) : Takrel::AssetManager::LoadObject(id, "GameObject");
    // A load that has already finished skips the yield and goes straight on. A null result from
    // the loader counts as a failed load below.
    if (wait && wait->keepWaiting()) co_yield wait;
    Zemble::GameObject* loaded = wait ? wait->GetObject<Zemble::GameObject>() : nullptr;
    if (!loaded) {
        // Nothing is made; the waiting callback stays for the next enable, which tries again.
        Zemble::Debug::LogError("UIPrefabLoaderAsync: can not load template " + id.ToString() +
                                    (wait && !wait->Error().empty() ? " (" + wait->Error() + ")" : std::string()),
                                this);
        co_return;
    }
    // Tested again because time may have passed since OnEnable looked; this keeps it to one
    // instance.
    if (!instance_) Create(loaded);
}

ZEMBLE_REGISTER_COMPONENT(UIPrefabLoader)
ZEMBLE_REGISTER_COMPONENT(UIPrefabLoaderBase)
ZEMBLE_REGISTER_COMPONENT(UIPrefabLoaderSync, ZEMBLE_FIELD(prefab))
ZEMBLE_REGISTER_COMPONENT(UIPrefabLoaderAsync, ZEMBLE_FIELD(prefab))
