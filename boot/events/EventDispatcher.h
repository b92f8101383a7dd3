#pragma once
// The host's event channel into Lua: attachment and raw-image components report enable,
// disable and destroy; the dispatcher queues them and hands each queue to its Lua function
// once per frame as one list (disabled, enabled, destroyed attachments, then the same for
// images). A list is a host array whose elements Lua reads without a host call each, so a
// batch costs less than a call per event. The click and projectile effects go to Lua at once.
//
// Queues hold handles, so a destroyed object reads as null in the list and a waiting queue
// drops the destroyed ones. A queue whose function is missing keeps waiting, up to
// kMaxPending entries (the oldest go first). Functions of a closed Lua state are never called:
// when the state that the functions belong to is gone, or on ReleaseLuaState, the references
// and all queued events are dropped.
#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"
#include "platform/lua/LuaRef.h"

class EventDispatcher : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(EventDispatcher, Zemble::ScriptBehaviour)
public:
    static constexpr size_t kInitialCapacity = 256;
    static constexpr size_t kMaxPending = 65536;
    using LuaFunctionPtr = std::shared_ptr<ZLua::LuaFunction>;
    using ObjectQueue = std::vector<Zemble::Ref<Zemble::Component>>;
    using IdQueue = std::vector<int>;

    EventDispatcher();
    ~EventDispatcher() override;

    // The recorded variant of cut-scene sounds the player picked (start-up's UtilGrent
    // forwards to it; cut-scene components below start-up read it here).
    static inline int32_t multiAudioIndex = 0;

    static EventDispatcher* Instance();
    static void SetInstance(EventDispatcher* dispatcher);

    LuaFunctionPtr EnableGameObjAttachFunc, DisableGameObjAttachFunc, DestroyGameObjAttachFunc;
    LuaFunctionPtr EnableLoadRawImageFunc, DisableLoadRawImageFunc, DestroyLoadRawImageFunc;
    LuaFunctionPtr UIMouseClickEffectFunc, ProjectileSingleEffectFunc;

    // Attachments (`GameObjectAttach`) and raw-image loaders (`LoadRawImage`) are components of
    // the layers above; they arrive here as components.
    void OnGameObjAttachEnable(Zemble::Component* attach);
    void OnGameObjAttachDisable(Zemble::Component* attach);
    void OnGameObjAttachDestroyed(Zemble::Component* attach);
    void OnLoadRawImageEnable(Zemble::Component* image);
    void OnLoadRawImageDisable(Zemble::Component* image);
    void OnLoadRawImageDestroy(Zemble::Component* image);

    // Called at once when the function is alive; dropped otherwise.
    void OnUIMouseClickEffect(Zemble::GameObject* gameObject, const std::vector<Zemble::GameObject*>& gameObjects,
                              Zemble::Component* canvas, Zemble::Transform* transform);
    void OnProjectileSingleEffect(Zemble::Component* effect, const Zemble::Vector3& position,
                                  const Zemble::Quaternion& rotation, bool flag, const Zemble::Vector3& vector, int value);

    // Drops the eight function references and every queued event (the Lua state is closing).
    void ReleaseLuaState();
    // Hands the queues to Lua (the per-frame step; public for the frame loop's tests).
    void Flush();

    // The waiting events, oldest first.
    const ObjectQueue& EnabledAttachQueue() const { return enabledAttach_.Items(); }
    const ObjectQueue& DisabledAttachQueue() const { return disabledAttach_.Items(); }
    const IdQueue& DestroyedAttachQueue() const { return destroyedAttach_.Items(); }
    const ObjectQueue& EnabledImageQueue() const { return enabledImage_.Items(); }
    const ObjectQueue& DisabledImageQueue() const { return disabledImage_.Items(); }
    const IdQueue& DestroyedImageQueue() const { return destroyedImage_.Items(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A waiting queue: arrival order, at most kMaxPending entries. Once full, each new entry
    // overwrites the oldest in place (a ring), so a long wait costs the same per event as a
    // short one; Items() unrolls the ring (once) when the queue is read.
    template <class T>
    class PendingQueue {
    public:
        void reserve(size_t n) { items_.reserve(n); }
        bool empty() const { return items_.empty(); }
        bool full() const { return items_.size() >= kMaxPending; }
        void push(T value) {
            if (!full()) {
                items_.push_back(std::move(value));
                return;
            }
            items_[head_] = std::move(value);
            head_ = (head_ + 1) % items_.size();
        }
        std::vector<T>& Items() const {
            if (head_ != 0) {
                std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end());
                head_ = 0;
            }
            return items_;
        }
        void clear() {
            items_.clear();
            head_ = 0;
        }

    private:
        mutable std::vector<T> items_;
        mutable size_t head_ = 0;  // the oldest entry, once the ring has wrapped
    };
    using ObjectRing = PendingQueue<Zemble::Ref<Zemble::Component>>;
    using IdRing = PendingQueue<int>;

    static bool Alive(const LuaFunctionPtr& fn);
    void DropClosedState();
    void Deliver(const char* sample, const LuaFunctionPtr& fn, ObjectRing& queue);
    void Deliver(const char* sample, const LuaFunctionPtr& fn, IdRing& queue);
    template <class Q, class V>
    static void Append(Q& queue, V value);

    ObjectRing enabledAttach_, disabledAttach_, enabledImage_, disabledImage_;
    IdRing destroyedAttach_, destroyedImage_;
    ObjectQueue objectBatch_;
    IdQueue idBatch_;
};
