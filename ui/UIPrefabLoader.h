#pragma once
// Placeholders that create a sub-object from a template when first enabled, so that screens
// open without building everything at once. Wait hands the created instance to a callback,
// now or once it exists (one waiting callback: a later Wait replaces an earlier one).
#include <functional>
#include <memory>
#include <string>

#include "framework/assets/AssetID.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class GameObject;
}
namespace Takrel {
class WaitLoadObject;
}

class UIPrefabLoader : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIPrefabLoader, Zemble::ScriptBehaviour)
public:
    using Callback = std::function<void(Zemble::GameObject* instance)>;
    virtual void Wait(Callback callback) = 0;
};

// Shared by both loaders: the instance, the waiting callback, and making the instance.
class UIPrefabLoaderBase : public UIPrefabLoader {
    ZEMBLE_COMPONENT(UIPrefabLoaderBase, UIPrefabLoader)
public:
    void Wait(Callback callback) override;
    Zemble::GameObject* instance() const { return instance_.get(); }
    bool hasPending() const { return static_cast<bool>(pending_); }

protected:
    // Instantiates the template under this transform and hands it to the waiting callback.
    // A missing template makes nothing and keeps the callback.
    void Create(Zemble::GameObject* prefab);

    Zemble::Ref<Zemble::GameObject> instance_;
    Callback pending_;
};

class UIPrefabLoaderSync : public UIPrefabLoaderBase {
    ZEMBLE_COMPONENT(UIPrefabLoaderSync, UIPrefabLoaderBase)
public:
    Zemble::Ref<Zemble::GameObject> prefab;

protected:
    void OnEnable() override;
};

class UIPrefabLoaderAsync : public UIPrefabLoaderBase {
    ZEMBLE_COMPONENT(UIPrefabLoaderAsync, UIPrefabLoaderBase)
public:
    using LoadFunction = std::function<std::shared_ptr<Takrel::WaitLoadObject>(const Takrel::AssetID& id)>;

    const Takrel::AssetID& Prefab() const { return prefab; }
    void SetPrefab(const Takrel::AssetID& id) { prefab = id; }
    bool loading() const { return load_.isRunning(); }

    // How templates are loaded: the asset pipeline's LoadObject (as a game object) unless set.
    static void SetLoadFunction(LoadFunction load);

    Takrel::AssetID prefab;

protected:
    void OnEnable() override;

private:
    Zemble::Coroutine Load();
    // The running load; a deactivated object stops it, and the next enable starts anew.
    Zemble::CoroutineHandle load_;
};
