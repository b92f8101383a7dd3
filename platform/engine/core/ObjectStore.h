#pragma once
// ObjectStore: the engine's table of live objects (engine use). Gives out instance ids, finds
// objects by id, owns the objects handed to the engine and runs the deferred destroys.
#include <memory>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

class ObjectStore {
public:
    static int Register(Object* object);
    static void Unregister(Object* object);
    static Object* Find(int instanceId);
    static std::vector<Object*> All();

    static void Own(std::unique_ptr<Object> object);
    // Deletes an owned object (no-op for one the store does not own).
    static void Free(Object* object);

    static void ScheduleDestroy(Object* object, double dueGameTime);
    // Destroys every scheduled object whose due time has come.
    static void RunDeferredDestroys();
    // Destroys every remaining object (engine reset).
    static void DestroyAll();
};

} // namespace Zemble
