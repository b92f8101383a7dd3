/*
 * Tracks engine objects from construction to destruction. Each object shares a life record with
 * its handles, and the record can outlive it, so a handle to a destroyed object can be told from
 * one that points at nothing. Construction registers the object with the store. Destroy only
 * schedules the end there, while DestroyImmediate goes straight to DestroyNow, which tears the
 * object down, cuts its handles and frees it.
 */
#include "platform/engine/core/Object.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectStore.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"

namespace Zemble {

void ThrowDeadReference(const ObjectLife* life) {
    if (!life) throw NullReferenceException("Object reference not set to an instance of an object.");
    std::string type = life->typeName.empty() ? "Object" : life->typeName;
    throw MissingReferenceException("The object of type '" + type +
                                    "' has been destroyed but you are still trying to access it.");
}

Object::Object() : life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
    life_->instanceId = ObjectStore::Register(this);
}

Object::~Object() {
    // TypeName() would give only the base answer here, as the derived part is already gone.
    // DestroyNow records the real name earlier; this covers objects deleted without it.
    if (life_->typeName.empty()) life_->typeName = "Object";
    life_->object = nullptr;
    ObjectStore::Unregister(this);
}

void Object::Adopt(std::unique_ptr<Object> object) {
    if (!object) return;
    // Set before the move, which leaves this pointer empty; FreeObject returns only flagged
    // objects to the store.
    object->owned_ = true;
    ObjectStore::Own(std::move(object));
}

void Object::FreeObject() {
    if (owned_) ObjectStore::Free(this);
}

void Object::DestroyNow(Object* object) {
    if (!object || object->destroying_) return;
    object->life_->typeName = object->TypeName();
    // Set before teardown, so a callback that destroys the same object again stops at the check
    // above.
    object->destroying_ = true;
    object->OnDestroyObject();
    // Dead for every handle now, though a running script call may keep its storage a while
    // (and an object the engine does not own lives on with its owner).
    object->life_->object = nullptr;
    // Must stay last, as the object's storage may be gone afterwards.
    object->FreeObject();
}

void Object::Destroy(Object* object, float delay) {
    if (!object || object->destroying_) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Debug::LogError("Can't destroy Transform component of '" + t->name() +
                        "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
        return;
    }
    // A negative delay counts as zero: at time 10, a delay of -2 gives 10 and 2.5 gives 12.5.
    double due = Time::timeAsDouble() + (delay > 0 ? delay : 0.0);
    ObjectStore::ScheduleDestroy(object, due);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->destroying_) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Debug::LogError("Can't destroy Transform component of '" + t->name() +
                        "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
        return;
    }
    DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;  // assets are not part of scenes
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (go->isTemplate()) return;
    go->MoveToScene(SceneManager::DontDestroyOnLoadScene().handle());
}

Object* Object::FindObjectFromInstanceID(int instanceId) {
    Object* o = ObjectStore::Find(instanceId);
    // An object whose teardown has begun may still be in the store, and counts as not found.
    return (o && o->IsAlive()) ? o : nullptr;
}

std::vector<Object*> Object::AllObjects() { return ObjectStore::All(); }

// A component is judged by its game object. Templates stay hidden even when inactive objects are
// asked for.
bool ObjectVisibleToFind(const Object* object, bool includeInactive) {
    const GameObject* go = dynamic_cast<const GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(object)) go = c->gameObject();
    if (!go) return true;  // assets
    if (go->isTemplate()) return false;
    return includeInactive || go->activeInHierarchy();
}

} // namespace Zemble
