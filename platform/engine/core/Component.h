#pragma once
// Component: a part of a game object. Made only through GameObject::AddComponent (or by
// Instantiate and templates); lives inside its game object and dies with it.
//
// Lifecycle (for every component, engine ones too): Awake once when its game object is first
// active in a loaded scene; OnEnable / OnDisable as it becomes live or stops being live
// (active in hierarchy and, for a Behaviour, enabled); OnDestroy when destroyed, if it was
// awoken (EngineDestroyed runs in any case: see there); OnBeforeTransformParentChanged and OnTransformParentChanged around its transform (or
// an ancestor) getting a new parent; OnTransformChildrenChanged when its transform's children
// were added, removed or reordered; OnRectTransformDimensionsChange when its rectangle
// transform's rectangle changed.
// Script components add Start, the per-frame callbacks and the application notifications
// (see ScriptBehaviour).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

class ComponentType;
class GameObject;
class Transform;

class Component : public Object {
public:
    using ZembleSelf = Component;
    static const ComponentType& StaticType();
    virtual const ComponentType& GetType() const;
    std::string TypeName() const override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // A component's name and tag are its game object's.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Awake has run.
    bool awoken() const { return awoken_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnRectTransformDimensionsChange() {}

    // Whether the component itself is switched on (Behaviour: its enabled flag).
    virtual bool EnabledSelf() const { return true; }
    // Engine-side bookkeeping around OnEnable/OnDisable (script components join the frame
    // lists); `hierarchy` tells whether the game object's activity caused it.
    virtual void EngineEnabled() {}
    virtual void EngineDisabled(bool hierarchy) { (void)hierarchy; }
    // Runs for every destroyed component, awoken or not, before OnDestroy. A component
    // that joins a registry (a dirty list, an atlas's receivers, a group) from a setter
    // leaves it here: setters run on inactive objects too, and an object instantiated
    // inactive and destroyed unseen never gets OnDestroy. Overrides call their base first.
    virtual void EngineDestroyed() {}

    // Runs the lifecycle steps with error isolation; used by GameObject and Behaviour.
    void DispatchAwake();
    void DispatchEnable();
    void DispatchDisable(bool hierarchy);
    void DispatchDestroy();
    void DispatchParentChanged();
    void DispatchBeforeParentChanged();
    void DispatchChildrenChanged();
    void DispatchDimensionsChanged();
    // Live: awoken, active in a loaded scene and enabled.
    bool ShouldBeLive() const;
    bool live() const { return live_; }
    // Brings OnEnable/OnDisable in line with ShouldBeLive().
    void SyncLive(bool hierarchy);

    void OnDestroyObject() override;
    void FreeObject() override;

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool live_ = false;
};

} // namespace Zemble

#include "platform/engine/core/GameObject.h"
