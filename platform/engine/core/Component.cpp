/*
 * Runs a component's lifecycle callbacks and keeps live_ in step with its game object and its own
 * enabled state. SyncLive compares ShouldBeLive with live_ and dispatches an enable or a disable
 * only where the two differ, so it can be called after any change. DispatchAwake must come first,
 * since nothing counts as live until awoken_ is set. On destruction a live component is disabled
 * before the destroy step runs.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

namespace Zemble {

const ComponentType& Component::StaticType() {
    static const ComponentType& type = ComponentRegistry::Register<Component>("Component", ComponentOptions(), {});
    return type;
}

const ComponentType& Component::GetType() const { return StaticType(); }

std::string Component::TypeName() const { return GetType().name(); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
    static const std::string none = "Untagged";
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

// Callbacks run with error isolation: a component that throws is logged and the caller's
// walk goes on. Lua errors are not std::exceptions and are left to the binding layer.
void Component::DispatchAwake() {
    if (awoken_) return;
    // Set before Awake runs, so a nested call returns at once and an Awake that throws is not run
    // again.
    awoken_ = true;
    try {
        Awake();
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    }
}

void Component::DispatchEnable() {
    // Set before the callbacks, so a SyncLive made inside OnEnable sees the new state: a component
    // that switches itself off there gets its OnDisable at once, nested in this call.
    live_ = true;
    EngineEnabled();
    try {
        OnEnable();
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    }
}

void Component::DispatchDisable(bool hierarchy) {
    live_ = false;
    EngineDisabled(hierarchy);
    try {
        OnDisable();
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    }
}

void Component::DispatchDestroy() {
    EngineDestroyed();
    if (!awoken_) return;
    try {
        OnDestroy();
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    }
}

namespace {

template <class F>
void Guarded(Component* c, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e, c);
    }
}

} // namespace

void Component::DispatchParentChanged() {
    // A component that has not had Awake, or is already destroyed, hears nothing of hierarchy
    // changes.
    if (!awoken_ || !IsAlive()) return;
    Guarded(this, [this] { OnTransformParentChanged(); });
}

void Component::DispatchBeforeParentChanged() {
    if (!awoken_ || !IsAlive()) return;
    Guarded(this, [this] { OnBeforeTransformParentChanged(); });
}

void Component::DispatchChildrenChanged() {
    if (!awoken_ || !IsAlive()) return;
    Guarded(this, [this] { OnTransformChildrenChanged(); });
}

void Component::DispatchDimensionsChanged() {
    if (!awoken_ || !IsAlive()) return;
    Guarded(this, [this] { OnRectTransformDimensionsChange(); });
}

bool Component::ShouldBeLive() const {
    return awoken_ && IsAlive() && gameObject_ && gameObject_->IsAlive() && !gameObject_->isTemplate() &&
           gameObject_->activeInHierarchy() && EnabledSelf();
}

void Component::SyncLive(bool hierarchy) {
    bool should = ShouldBeLive();
    if (should && !live_) DispatchEnable();
    else if (!should && live_) DispatchDisable(hierarchy);
}

void Component::OnDestroyObject() {
    if (live_) DispatchDisable(true);
    DispatchDestroy();
}

void Component::FreeObject() {
    // An attached component is released through its game object; only a detached one takes the
    // base path.
    if (gameObject_) gameObject_->RemoveComponent(this);
    else Object::FreeObject();
}

} // namespace Zemble
