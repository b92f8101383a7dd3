/*
 * Component callbacks append handles or ids to six pending queues, and Update empties them through
 * Flush. Flush first lets DropClosedState discard whatever belongs to a closed Lua state, then
 * calls Deliver once per queue. Deliver swaps the waiting entries into a scratch vector shared by
 * queues of the same kind, passes a snapshot to Lua and clears the scratch. The two effect methods
 * bypass the queues. Nothing here locks, so events and Flush must come from one thread.
 */
#include "boot/events/EventDispatcher.h"

#include <algorithm>

#include "boot/events/ScriptProfile.h"
#include "platform/engine/base/Debug.h"
#include "platform/lua/LuaException.h"

ZEMBLE_REGISTER_COMPONENT(EventDispatcher)

namespace {
// Not owned. The latest dispatcher constructed, woken or passed to SetInstance wins.
EventDispatcher* instance = nullptr;
}

EventDispatcher::EventDispatcher() {
    instance = this;
    // The scratch vectors below get the same capacity because Deliver swaps buffers with the
    // queues, so either buffer may be the next one to fill.
    for (auto* q : {&enabledAttach_, &disabledAttach_, &enabledImage_, &disabledImage_}) q->reserve(kInitialCapacity);
    destroyedAttach_.reserve(kInitialCapacity);
    destroyedImage_.reserve(kInitialCapacity);
    objectBatch_.reserve(kInitialCapacity);
    idBatch_.reserve(kInitialCapacity);
}

EventDispatcher* EventDispatcher::Instance() { return instance; }
void EventDispatcher::SetInstance(EventDispatcher* dispatcher) { instance = dispatcher; }

// The instance from creation on: a dispatcher on an inactive holder has not woken, but events
// raised meanwhile must still find it.
void EventDispatcher::Awake() { instance = this; }

void EventDispatcher::OnDestroy() {
    // The check matters when another dispatcher has already taken over: the old one must not clear
    // its successor's pointer.
    if (instance == this) instance = nullptr;
}

EventDispatcher::~EventDispatcher() {
    if (instance == this) instance = nullptr;  // also when it never woke
}

template <class Q, class V>
void EventDispatcher::Append(Q& queue, V value) {
    if (queue.full()) {
        // A static in a template exists once per instantiation, so the object queues share one
        // flag and a second full object queue logs nothing more.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Zemble::Debug::LogWarning("[EventDispatcher] a queue without its Lua function is full; the oldest events are dropped");
        }
    }
    queue.push(std::move(value));
}

void EventDispatcher::OnGameObjAttachEnable(Zemble::Component* attach) { Append(enabledAttach_, Zemble::Ref<Zemble::Component>(attach)); }
void EventDispatcher::OnGameObjAttachDisable(Zemble::Component* attach) { Append(disabledAttach_, Zemble::Ref<Zemble::Component>(attach)); }
void EventDispatcher::OnGameObjAttachDestroyed(Zemble::Component* attach) {
    // The id is read now because the object may be gone by the time Flush runs.
    if (attach) Append(destroyedAttach_, attach->GetInstanceID());
}
void EventDispatcher::OnLoadRawImageEnable(Zemble::Component* image) { Append(enabledImage_, Zemble::Ref<Zemble::Component>(image)); }
void EventDispatcher::OnLoadRawImageDisable(Zemble::Component* image) { Append(disabledImage_, Zemble::Ref<Zemble::Component>(image)); }
void EventDispatcher::OnLoadRawImageDestroy(Zemble::Component* image) {
    if (image) Append(destroyedImage_, image->GetInstanceID());
}

bool EventDispatcher::Alive(const LuaFunctionPtr& fn) { return fn && fn->IsAlive(); }

void EventDispatcher::OnUIMouseClickEffect(Zemble::GameObject* gameObject, const std::vector<Zemble::GameObject*>& gameObjects,
                                           Zemble::Component* canvas, Zemble::Transform* transform) {
    if (!Alive(UIMouseClickEffectFunc)) return;
    // The local copy keeps the function alive if the script replaces or resets the member during
    // the call.
    auto fn = UIMouseClickEffectFunc;
    fn->Call(gameObject, gameObjects, canvas, transform);
}

void EventDispatcher::OnProjectileSingleEffect(Zemble::Component* effect, const Zemble::Vector3& position,
                                               const Zemble::Quaternion& rotation, bool flag, const Zemble::Vector3& vector,
                                               int value) {
    if (!Alive(ProjectileSingleEffectFunc)) return;
    auto fn = ProjectileSingleEffectFunc;
    fn->Call(effect, position, rotation, flag, vector, value);
}

void EventDispatcher::ReleaseLuaState() {
    for (auto* fn : {&EnableGameObjAttachFunc, &DisableGameObjAttachFunc, &DestroyGameObjAttachFunc, &EnableLoadRawImageFunc,
                     &DisableLoadRawImageFunc, &DestroyLoadRawImageFunc, &UIMouseClickEffectFunc, &ProjectileSingleEffectFunc})
        fn->reset();
    for (auto* q : {&enabledAttach_, &disabledAttach_, &enabledImage_, &disabledImage_}) q->clear();
    destroyedAttach_.clear();
    destroyedImage_.clear();
}

// A function whose state was closed means the events queued so far belong to the old game.
void EventDispatcher::DropClosedState() {
    for (auto* fn : {&EnableGameObjAttachFunc, &DisableGameObjAttachFunc, &DestroyGameObjAttachFunc, &EnableLoadRawImageFunc,
                     &DisableLoadRawImageFunc, &DestroyLoadRawImageFunc, &UIMouseClickEffectFunc, &ProjectileSingleEffectFunc}) {
        // An unset function is merely waiting and does not count as closed, but a single dead one
        // drops all functions and queues.
        if (*fn && !(*fn)->IsAlive()) {
            ReleaseLuaState();
            return;
        }
    }
}

void EventDispatcher::Deliver(const char* sample, const LuaFunctionPtr& fn, ObjectRing& ring) {
    ScriptProfile::AddProfileBeginSample(sample);
    if (!ring.empty()) {
        // Items() also resets the ring's head to 0, which the swap and the erase below rely on,
        // since both change the vector directly.
        ObjectQueue& queue = ring.Items();
        if (Alive(fn)) {
            // Handed over as a batch: events the call itself raises wait for the next frame.
            auto hold = fn;
            // objectBatch_ must be empty here, or entries already delivered would return to the
            // queue. The clear after the call ensures that, also when Lua raised an error.
            objectBatch_.swap(queue);
            try {
                hold->Call(ZLua::Snapshot(objectBatch_));
            } catch (const ZLua::LuaException& e) {
                // Adding 2 skips the "c:" prefix, so "c:EnableGameObjAttachFunc" is logged as
                // "EnableGameObjAttachFunc". Every sample name needs such a two-character prefix.
                // The failed batch is not retried, and the remaining queues still go out.
                Zemble::Debug::LogError(std::string("[EventDispatcher] ") + (sample + 2) + ": " + e.what());
            }
            objectBatch_.clear();
        } else {
            // Waiting for its function: destroyed objects would only arrive as null.
            queue.erase(std::remove_if(queue.begin(), queue.end(), [](const auto& ref) { return !ref; }), queue.end());
        }
    }
    ScriptProfile::AddProfileEndSample();
}

void EventDispatcher::Deliver(const char* sample, const LuaFunctionPtr& fn, IdRing& ring) {
    ScriptProfile::AddProfileBeginSample(sample);
    // Without a live function the ids simply stay queued; unlike handles, they remain meaningful
    // after the object is gone, so nothing is pruned.
    if (!ring.empty() && Alive(fn)) {
        auto hold = fn;
        idBatch_.swap(ring.Items());
        try {
            hold->Call(ZLua::Snapshot(idBatch_));
        } catch (const ZLua::LuaException& e) {
            Zemble::Debug::LogError(std::string("[EventDispatcher] ") + (sample + 2) + ": " + e.what());
        }
        idBatch_.clear();
    }
    ScriptProfile::AddProfileEndSample();
}

void EventDispatcher::Flush() {
    // Must come first, or events of the old state could stay queued and reach functions set later.
    DropClosedState();
    // Arrival order holds only within one list: an attachment enabled and then disabled in the
    // same frame is still reported as disabled first. An enable event raised by this handler goes
    // out with the next call, in the same Flush.
    Deliver("c:DisableGameObjAttachFunc", DisableGameObjAttachFunc, disabledAttach_);
    Deliver("c:EnableGameObjAttachFunc", EnableGameObjAttachFunc, enabledAttach_);
    Deliver("c:DestroyGameObjAttachFunc", DestroyGameObjAttachFunc, destroyedAttach_);
    Deliver("c:DisableLoadRawImageFunc", DisableLoadRawImageFunc, disabledImage_);
    Deliver("c:EnableLoadRawImageFunc", EnableLoadRawImageFunc, enabledImage_);
    Deliver("c:DestroyLoadRawImageFunc", DestroyLoadRawImageFunc, destroyedImage_);
}

void EventDispatcher::Update() { Flush(); }
