#include "platform/engine/core/ObjectStore.h"

#include <map>
#include <unordered_map>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptCallScope.h"
#include "platform/engine/core/Time.h"

namespace Zemble {

namespace {
struct Store {
    int nextId = 1;
    std::map<int, Object*> byId;  // ids grow, so this is creation order
    std::unordered_map<Object*, std::unique_ptr<Object>> owned;
    struct Pending {
        Ref<Object> object;
        double due;
    };
    std::vector<Pending> pending;
    // Destroyed objects whose storage waits for the outermost script call to return, in the
    // order they died (a component before the game object it was in).
    std::vector<std::unique_ptr<Object>> kept;
    bool releasing = false;
};
Store& store() {
    // Never destroyed: objects still alive at exit are not torn down after the engine's
    // other tables are gone.
    static Store& s = *new Store;
    return s;
}
} // namespace

int ObjectStore::Register(Object* object) {
    int id = store().nextId++;
    store().byId.emplace(id, object);
    return id;
}

void ObjectStore::Unregister(Object* object) { store().byId.erase(object->GetInstanceID()); }

Object* ObjectStore::Find(int instanceId) {
    auto it = store().byId.find(instanceId);
    return it == store().byId.end() ? nullptr : it->second;
}

std::vector<Object*> ObjectStore::All() {
    std::vector<Object*> out;
    out.reserve(store().byId.size());
    for (auto& [id, o] : store().byId) out.push_back(o);
    return out;
}

void ObjectStore::Own(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    store().owned.emplace(raw, std::move(object));
}

void ObjectStore::Free(Object* object) {
    auto it = store().owned.find(object);
    if (it == store().owned.end()) return;
    // Move out first: the destructor may create or free other objects.
    std::unique_ptr<Object> doomed = std::move(it->second);
    store().owned.erase(it);
    Release(std::move(doomed));
}

void ObjectStore::Release(std::unique_ptr<Object> object) {
    if (!object) return;
    Retire(object.get());
    if (ScriptCallScope::Depth() > 0) store().kept.push_back(std::move(object));
    else object.reset();
}

void ObjectStore::Retire(Object* object) {
    object->life_->object = nullptr;
    Unregister(object);
}

void ObjectStore::ReleaseKept() {
    auto& s = store();
    // A destructor that frees more (or runs a script) adds to the list; one loop takes all.
    if (s.releasing) return;
    s.releasing = true;
    while (!s.kept.empty() && ScriptCallScope::Depth() == 0) {
        std::vector<std::unique_ptr<Object>> batch = std::move(s.kept);
        s.kept.clear();
        for (auto& o : batch) o.reset();
    }
    s.releasing = false;
}

std::size_t ObjectStore::KeptCount() { return store().kept.size(); }

void ObjectStore::ScheduleDestroy(Object* object, double dueGameTime) {
    store().pending.push_back({Ref<Object>(object), dueGameTime});
}

void ObjectStore::RunDeferredDestroys() {
    auto& pending = store().pending;
    if (pending.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<Ref<Object>> due;
    std::vector<Store::Pending> keep;
    for (auto& p : pending) {
        if (p.due <= now) due.push_back(p.object);
        else if (p.object) keep.push_back(std::move(p));
    }
    pending = std::move(keep);
    for (auto& r : due)
        if (Object* o = r.get()) Object::DestroyNow(o);
}

void ObjectStore::DestroyAll() {
    store().pending.clear();
    ReleaseKept();
    // Destroying may make new objects (OnDestroy code); a few rounds take those too.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<Object>> doomed;
        for (Object* o : All()) {
            if (!o->IsAlive()) continue;
            // Components and children go with their game object or root.
            if (auto* c = dynamic_cast<Component*>(o); c && c->gameObject()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o); go && go->transform() && go->transform()->parent()) continue;
            doomed.emplace_back(o);
        }
        if (doomed.empty()) break;
        for (auto& r : doomed)
            if (Object* o = r.get()) Object::DestroyNow(o);
    }
}

} // namespace Zemble
